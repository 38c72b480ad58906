#pragma once
// The small yes/no box put in front of a consequential choice (a new game over existing progress, quitting,
// leaving a level). Each owner makes its dialogs once with what Yes and No do; a dialog stays hidden and closed
// until its owner opens it, always with No selected. It steps its own tweens and cursor, so it works while the
// game is paused. It never closes itself: Enter and Escape only call the owner's delegates.

#include <memory>

#include "engine/actions/ActionList.h"
#include "engine/core/Delegate.h"
#include "engine/graphics/Menu.h"
#include "engine/math/Vec2.h"
#include "engine/objects/GameObject.h"

namespace DEVizedu2 {
class Sound;
namespace Objects {
class Sprite;
class TexturedNode;
} // namespace Objects
} // namespace DEVizedu2

namespace ZarkinVask {

class ConfirmationMenu : public DEVizedu2::GameObject {
public:
    using Choice = DEVizedu2::Objects::MenuItem::Callback;

    // Lanes of the dialog's own list.
    static constexpr int SlideLane = 0;
    static constexpr int CursorShowLane = 1;
    static constexpr int CursorLane = 2;
    static constexpr int BumpLane = 3;
    // The two items stand this far apart, left and right of the middle.
    static constexpr float ItemSpacing = 140.0f;
    static constexpr float MenuY = -20.0f;
    static constexpr float ParkedY = -600.0f;

    // A new managed dialog, closed and sliding out of sight; the Yes item calls onYes, the No item and Escape
    // call onNo. Null without an object factory.
    static ConfirmationMenu* create(Choice onYes, Choice onNo);

    ~ConfirmationMenu() override;

    // The slide-out runs on after closing; keys only while open, and not in the update right after opening.
    void update(float dt) override;

    // Every pending tween dropped, No selected, then shown; the key that opened it is not taken as a choice.
    void open();
    // Slides out (with the close sound), no longer takes keys, and hides once out of sight.
    void close();

    void show();
    void hide();
    // Queues showing or hiding every piece: the items and the box behind the slide, the cursor at once.
    void setVisible(bool visible);
    // No, the last item, becomes current.
    void resetSelection();
    void moveCursor(DEVizedu2::Objects::MenuItem* item);
    void bumpNext(DEVizedu2::Objects::MenuItem* item);
    void bumpPrevious(DEVizedu2::Objects::MenuItem* item);

    bool isOpen = false;        // the dialog takes keys
    bool skipNextUpdate = true; // the next update only clears this
    DEVizedu2::ActionList actions; // the dialog's own tweens, stepped by its update
    DEVizedu2::Objects::Menu* menu = nullptr;          // Yes then No (managed)
    DEVizedu2::Objects::TexturedNode* box = nullptr;   // managed
    DEVizedu2::Vec2 boxTarget;                         // where show moves the box
    DEVizedu2::Objects::Sprite* cursor = nullptr;      // the brush stroke under the selected item (managed)
    Choice onCancel;                                   // what Escape does: the No choice
    std::shared_ptr<DEVizedu2::Sound> moveSound;
    std::shared_ptr<DEVizedu2::Sound> selectSound;
    std::shared_ptr<DEVizedu2::Sound> openSound;
    std::shared_ptr<DEVizedu2::Sound> closeSound;
};

} // namespace ZarkinVask
