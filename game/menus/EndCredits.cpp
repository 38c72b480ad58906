/*
 * Scripts the whole credits sequence in advance: initialize makes the pictures, the veil and the
 * music, then buildSlideshow and buildCards queue the fades, waits and swaps into one action list.
 * After that, update only steps the list and looks for a skip key. Slideshow and cards sit in
 * separate lanes and nothing makes one wait for the other, so they are kept in step by the
 * constants alone. The slideshow's last action and the skip keys both lead to finish, which stops
 * the music and requests the title screen.
 */
#include "game/menus/EndCredits.h"

#include <string>

#include "engine/actions/Easing.h"
#include "engine/actions/GraphicsActions.h"
#include "engine/actions/ScriptActions.h"
#include "engine/actions/SoundActions.h"
#include "engine/actions/TransformActions.h"
#include "engine/core/GameStateManager.h"
#include "engine/core/InputSystem.h"
#include "engine/graphics/GraphicsComponent.h"
#include "engine/graphics/TexturedNode.h"
#include "engine/graphics/particles/ParticleManager.h"
#include "engine/objects/TransformComponent.h"
#include "engine/resources/ResourceManager.h"
#include "engine/sound/Stream.h"
#include "game/menus/MenuCommon.h"
#include "game/menus/TitleScreen.h"

namespace ZarkinVask {

namespace {

using DEVizedu2::Objects::TexturedNode;

constexpr float EaseRate = 2.0f;
constexpr float PictureWidth = 1280.0f;
constexpr float PictureHeight = 550.0f;
constexpr float VeilGrey = 0.2f;
constexpr float VeilLifted = 0.3f;    // the veil's alpha while a picture shows
constexpr float MusicLead = 4.0f;     // the theme plays this long before the first picture
constexpr float VeilFade = 1.5f;
constexpr float LastVeilFade = 2.5f;
// Counted from the end of the veil's lift, because veilTo holds the lane for its whole fade.
constexpr float PictureHold = 4.103f; // each picture stays uncovered this long
constexpr float CardFadeIn = 1.0f;
constexpr float CardStagger = 0.3f;   // between the fade-ins of a card's pictures
// Includes the last picture's own fade-in of 1 s, which leaves that picture at full strength for
// 0.53 s.
constexpr float CardHold = 1.53f;     // after the last picture began to fade in
constexpr float CardFadeOut = 0.5f;
constexpr float DriftTime = 5.0f;
constexpr float DriftDistance = 20.0f;
constexpr float CardGap = 1.0f;
constexpr float LogoHold = 2.53f;
constexpr int EscapeKey = 27;
constexpr int EnterKey = 13;
constexpr int SpaceKey = 32;

constexpr const char* CreditsFolder = "Resources/Textures/Credits/";

struct CardPicture {
    const char* file; // under the credits folder, unless it starts with "Resources/"
    float width;
    float height;
};

// One group of pictures that fades out as a unit. The pictures are listed from the top down, span
// is the distance between neighbours, and drift is false for the first and last cards, which stand
// still.
struct Card {
    std::vector<CardPicture> pictures;
    float span;
    bool drift;
};

// The eighteen cards, top to bottom. The name pictures are "Credits_PersonNN.png".
const std::vector<Card>& cards()
{
    static const std::vector<Card> table = {
        {{{"Resources/Textures/LarkmoorLogo.png", 525, 126.7f}, {"Resources/Textures/Larkmoor_Copyright.png", 552, 22}},
         90, false},
        {{{"Credits_Person01.png", 390, 84}, {"Credits_President.png", 208, 65}}, 60, true},
        {{{"Credits_Person02.png", 400, 84}, {"Credits_ProductionInstructor.png", 450, 65}}, 60, true},
        {{{"Credits_Person03.png", 500, 84}, {"Credits_GameInstructor.png", 350, 65}}, 60, true},
        {{{"Credits_Person04.png", 350, 84}, {"Credits_TechnologyInstructor.png", 450, 65}}, 60, true},
        {{{"Credits_Person05.png", 500, 84}, {"Credits_TeamInstructor.png", 350, 65}}, 60, true},
        {{{"Credits_Person06.png", 400, 84}, {"Credits_ArtProducer.png", 275, 65}}, 60, true},
        {{{"Credits_Person07.png", 310, 84}, {"Credits_Animation.png", 225, 65}}, 60, true},
        {{{"Credits_Person08.png", 310, 84}, {"Credits_EnvironmentArt.png", 350, 65}, {"Credits_ConceptArt.png", 250, 65}},
         60, true},
        {{{"Credits_Person09.png", 320, 84}, {"Credits_Physics.png", 160, 65}, {"Credits_ParticleEffects.png", 300, 65}},
         60, true},
        {{{"Credits_Person10.png", 400, 84}, {"Credits_Graphics.png", 175, 65}, {"Credits_Tools.png", 125, 65}}, 60, true},
        {{{"Credits_Person11.png", 350, 84}, {"Credits_Producer.png", 200, 65}, {"Credits_Gameplay.png", 200, 65}}, 60,
         true},
        {{{"Credits_Person12.png", 300, 84}, {"Credits_EngineArchitect.png", 350, 65}}, 60, true},
        {{{"Credits_Person13.png", 350, 84}, {"Credits_LevelDesign.png", 270, 65}}, 60, true},
        {{{"Credits_Person14.png", 350, 84}, {"Credits_Design.png", 150, 65}}, 60, true},
        {{{"Credits_Person15.png", 350, 84}, {"Credits_Music.png", 125, 65}, {"Credits_SoundEffects.png", 300, 65}}, 60,
         true},
        {{{"Credits_Thanks.png", 425, 84},
          {"Credits_Playtesting.png", 350, 65},
          {"Credits_Person16.png", 225, 65},
          {"Credits_Person17.png", 225, 65},
          {"Credits_Person18.png", 280, 65},
          {"Credits_Person19.png", 200, 65},
          {"Credits_Person20.png", 430, 65},
          {"Credits_Person21.png", 370, 65}},
         65, true},
        {{{"Credits_fmod.png", 627, 170}, {"Credits_fmodcopyright.png", 600, 32.5f}}, 120, false},
    };
    return table;
}

// rfind with position 0 can match only at the start, so it works as a prefix test.
// "Credits_Thanks.png" becomes "Resources/Textures/Credits/Credits_Thanks.png", while a name that
// already starts with "Resources/" is returned unchanged.
std::string pictureFile(const char* file)
{
    const std::string name(file);
    return name.rfind("Resources/", 0) == 0 ? name : CreditsFolder + name;
}

// Gives null for a null node. The setters below then do nothing, and the script builders pass the
// result straight to their actions, so nodes must exist before the script is built.
DEVizedu2::GraphicsComponent* lookOf(TexturedNode* node)
{
    return node ? node->getComponent<DEVizedu2::GraphicsComponent>() : nullptr;
}

void setColor(TexturedNode* node, const DEVizedu2::Color& color)
{
    if (DEVizedu2::GraphicsComponent* look = lookOf(node)) {
        look->color = color;
    }
}

void setVisible(TexturedNode* node, bool visible)
{
    if (DEVizedu2::GraphicsComponent* look = lookOf(node)) {
        look->visible = visible;
    }
}

// Sets x to 0 as well, so any sideways offset the node had is lost.
void setY(TexturedNode* node, float y)
{
    if (auto* place = node ? node->getComponent<DEVizedu2::TransformComponent>() : nullptr) {
        place->position = {0.0f, y};
    }
}

// Does not hold the lane: the wait queued after it decides when the next action starts, which lets
// the fades of neighbouring pictures overlap.
DEVizedu2::Action* easedFadeIn(TexturedNode* node)
{
    return new DEVizedu2::EaseInOut(new DEVizedu2::FadeIn(lookOf(node), CardFadeIn, false), EaseRate);
}

// Holds the lane until the fade is over, unlike easedFadeIn. The picture swap relies on this,
// since it may only happen once the veil is fully opaque.
DEVizedu2::Action* veilTo(TexturedNode* veil, float alpha, float time)
{
    return new DEVizedu2::EaseInOut(new DEVizedu2::FadeTo(lookOf(veil), time, alpha, true), EaseRate);
}

} // namespace

EndCredits::~EndCredits() = default;

// The order matters: buildSlideshow hands the pictures, the veil and the music to its actions, so
// all three must be set before it runs.
void EndCredits::initialize()
{
    for (int i = 0; i < PictureCount; ++i) {
        const std::string file = std::string(CreditsFolder) + "Credits_Image" + std::to_string(i + 1) + ".png";
        pictures[static_cast<std::size_t>(i)] = TexturedNode::create(file, PictureWidth, PictureHeight, true);
        // The first picture may be visible from the start because the veil begins at alpha 1 and
        // covers it during the music's lead.
        setVisible(pictures[static_cast<std::size_t>(i)], i == 0);
    }
    overlay = TexturedNode::create("Resources/stretch.png", PictureWidth, PictureHeight, true);
    setColor(overlay, {VeilGrey, VeilGrey, VeilGrey, 1.0f});
    music = DEVizedu2::ResourceManager::get<DEVizedu2::Stream>(MusicFile);
    buildSlideshow();
    buildCards();
    addCreditsPetals();
}

void EndCredits::buildSlideshow()
{
    actions.addAction(new DEVizedu2::PlaySoundAction(music), SlideLane);
    actions.addAction(new DEVizedu2::Wait(MusicLead, true), SlideLane);
    actions.addAction(new DEVizedu2::Show(lookOf(pictures[0]), false), SlideLane);
    // n counts from 1, so pictures[n - 1] is the one on show and pictures[n] is the next.
    for (int n = 1; n <= PictureCount; ++n) {
        actions.addAction(veilTo(overlay, VeilLifted, VeilFade), SlideLane);
        actions.addAction(new DEVizedu2::Wait(PictureHold, true), SlideLane);
        if (n < PictureCount) {
            // The swap happens behind the closed veil: close it, hide the old picture, show the
            // new one, and let the next pass lift it again.
            actions.addAction(veilTo(overlay, 1.0f, VeilFade), SlideLane);
            actions.addAction(new DEVizedu2::Hide(lookOf(pictures[static_cast<std::size_t>(n - 1)]), false), SlideLane);
            actions.addAction(new DEVizedu2::Show(lookOf(pictures[static_cast<std::size_t>(n)]), false), SlideLane);
        } else {
            // The last picture has no successor to swap in. The veil closes more slowly and stays
            // closed for one more hold before the credits end.
            actions.addAction(veilTo(overlay, 1.0f, LastVeilFade), SlideLane);
            actions.addAction(new DEVizedu2::Wait(PictureHold, true), SlideLane);
        }
    }
    // Reached after 4 + 6 x (1.5 + 4.103) + 5 x 1.5 + 2.5 + 4.103 = about 51.7 s. This lane alone
    // ends the credits, so a change to the card timings does not move the end.
    actions.addAction(new DEVizedu2::CallFunc(DEVizedu2::Delegate<void()>(this, &EndCredits::finish)), SlideLane);
}

// Creates the pictures of every card at once. They stay unseen until their turn because
// addFadeGroup sets their alpha to 0.
void EndCredits::buildCards()
{
    actions.addAction(new DEVizedu2::Wait(CardGap, true), CardLane);
    bool first = true;
    for (const Card& card : cards()) {
        std::vector<TexturedNode*> images;
        for (const CardPicture& picture : card.pictures) {
            images.push_back(TexturedNode::create(pictureFile(picture.file), picture.width, picture.height, true));
        }
        // Queued ahead of the fades so that the drift starts with the card's first fade-in. Queued
        // after them, it would start only when the card had already been held.
        if (card.drift) {
            actions.addAction(addDriftList(images), CardLane);
        }
        addFadeGroup(images, card.span);
        // Only the first card is followed by an extra pause of 1 s.
        if (first) {
            actions.addAction(new DEVizedu2::Wait(CardGap, true), CardLane);
            first = false;
        }
    }
    TexturedNode* logo[] = {TexturedNode::create("Resources/Textures/Title_Logo_BG.png", 503, 362, true),
                            TexturedNode::create("Resources/Textures/Title_Logo_Text.png", 503, 362, true)};
    // No wait separates the two parts, so they fade in as one picture. LogoHold runs from the
    // start of that fade and leaves about 1.53 s at full strength.
    for (TexturedNode* part : logo) {
        setColor(part, {1.0f, 1.0f, 1.0f, 0.0f});
        actions.addAction(easedFadeIn(part), CardLane);
    }
    actions.addAction(new DEVizedu2::Wait(LogoHold, true), CardLane);
    for (TexturedNode* part : logo) {
        actions.addAction(new DEVizedu2::FadeOut(lookOf(part), CardFadeOut, false), CardLane);
    }
}

void EndCredits::addFadeGroup(const std::vector<TexturedNode*>& images, float span)
{
    // Without this check, size() - 1 would wrap round to a huge unsigned number for an empty card.
    if (images.empty()) {
        return;
    }
    // Centres the stack on y 0. Eight pictures 65 apart start at 65 x 7 / 2 = 227.5 and end at
    // -227.5.
    float y = span * static_cast<float>(images.size() - 1) * 0.5f;
    auto* fadeOut = new DEVizedu2::ActionList;
    for (std::size_t i = 0; i < images.size(); ++i) {
        TexturedNode* image = images[i];
        const bool last = i + 1 == images.size();
        setColor(image, {1.0f, 1.0f, 1.0f, 0.0f});
        setY(image, y);
        actions.addAction(easedFadeIn(image), CardLane);
        // With three pictures the fade-ins start at 0, 0.3 and 0.6 s, and the long wait after the
        // last one ends at 2.13 s.
        actions.addAction(new DEVizedu2::Wait(last ? CardHold : CardStagger, true), CardLane);
        // Gathered in a list of their own so that all fade-outs start at the same moment, once the
        // last wait is over.
        fadeOut->addAction(new DEVizedu2::FadeOut(lookOf(image), CardFadeOut, false), 0);
        y -= span;
    }
    actions.addAction(fadeOut, CardLane);
}

DEVizedu2::ActionList* EndCredits::addDriftList(const std::vector<TexturedNode*>& images)
{
    auto* drift = new DEVizedu2::ActionList;
    // The drift takes 5 s, longer than a two-picture card is held. If it blocked, the card's fades
    // would not start until it had finished.
    drift->blocking = false;
    for (std::size_t i = 0; i < images.size(); ++i) {
        // The first picture moves 20 units left and the others 20 right, so the top line slides
        // away from those beneath it.
        const float dx = i == 0 ? -DriftDistance : DriftDistance;
        drift->addAction(new DEVizedu2::MoveBy(images[i], DriftTime, dx, 0.0f, false), DriftLane);
    }
    return drift;
}

void EndCredits::update(float dt)
{
    actions.update(dt);
    using DEVizedu2::InputSystem;
    if (InputSystem::isKeyTriggered(EscapeKey) || InputSystem::isKeyTriggered(EnterKey) ||
        InputSystem::isKeyTriggered(SpaceKey)) {
        finish();
    }
}

// Removes every emitter of the current particle manager, not just the petals added by initialize.
void EndCredits::free()
{
    if (DEVizedu2::ParticleManager* particles = DEVizedu2::ParticleManager::current()) {
        particles->removeAllEmitters();
    }
}

void EndCredits::finish()
{
    // The theme is stopped only if it was loaded and has a channel, so skipping before it has
    // started is covered too.
    if (music && music->channel) {
        music->stop();
    }
    DEVizedu2::GameStateManager::instance->setNextState(new Menu::TitleScreen);
}

} // namespace ZarkinVask
