// The data check: the game reports almost nothing about faulty data (a missing picture shows the error
// picture, a missing sound or animation does nothing), so these tests look at Resources/ as the program
// will: every file that the code or a data file names exists with exactly that name, every data file
// parses, and the formats agree with each other (sheets with their pictures, animations with their sheets,
// sound descriptions with their audio, tile maps with their tile sets, the font with its atlas).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "platform/audio/WavReader.h"
#include "platform/shared/ImageFile.h"
#include "tests/data/DataFiles.h"

namespace {

using namespace datacheck;
namespace fs = std::filesystem;

// A relative path, so the tests have to run with the folder that holds Resources/ as their working
// directory.
constexpr const char* ResourcesFolder = "Resources";
constexpr int PlaybackRate = 48000;      // a "Frequency" of 1 plays at this rate
// TileSetsMatchTheirPictures uses this both as the upper bound of an id and as the list of kinds
// the shared tile set must have, so raising it also demands a tile of the new id there.
constexpr int HighestCollisionId = 12;   // 0 none ... 8 to 12 the breakable tiles

// Keeps the path beside the parsed content: the checks pick some kinds by extension and name the
// path in their messages.
struct DataFile {
    std::string path;
    Json::Value root;
};

// Every JSON data file under Resources/ that parses; the ones that do not are reported by their own test.
const std::vector<DataFile>& dataFiles()
{
    // Filled on the first call and then shared by the tests of the run, so they must treat it as
    // fixed. The order is that of filesUnder, sorted by path.
    static const std::vector<DataFile> files = [] {
        std::vector<DataFile> parsed;
        for (const std::string& path : filesUnder(ResourcesFolder))
            if (isJsonDataFile(path))
                if (auto root = readJson(path))
                    parsed.push_back({path, *root});
        return parsed;
    }();
    return files;
}

// Recognises a sheet by its content, whatever its extension. The isObject tests come first because
// JsonCpp treats a lookup by name in a list or a text as an error, while a member that is absent
// from an object reads as null and simply fails the next test.
bool isSpriteSheet(const Json::Value& root)
{
    return root.isObject() && root["meta"].isObject() && root["meta"].isMember("image") && root.isMember("frames");
}
// Sheets and animations both keep their description in "meta", so the member inside it tells them
// apart: "image" for a sheet, "spritesheet" for an animation.
bool isAnimation(const Json::Value& root)
{
    return root.isObject() && root["meta"].isObject() && root["meta"].isMember("spritesheet");
}
// "Dimensions" alone would not do, as tile maps have one too; "TileSize" inside it marks the tile
// set.
bool isTileSet(const Json::Value& root)
{
    return root.isObject() && root["Dimensions"].isObject() && root["Dimensions"].isMember("TileSize");
}
// A map refers to its tile set by path, and TileMapsFitTheirTileSets follows that path to learn
// which tile ids are allowed.
bool isTileMap(const Json::Value& root)
{
    return root.isObject() && root.isMember("TileSet") && root.isMember("Data");
}
// "Values" must be a list here, since the font test walks it letter by letter. A file with another
// shape is not taken for a font at all.
bool isFont(const Json::Value& root)
{
    return root.isObject() && root.isMember("File") && root["Values"].isArray();
}
// The extension is given with its dot and compared with exact case, so ".PNG" does not count as
// ".png".
bool hasExtension(const std::string& path, const char* extension)
{
    return fs::path(path).extension() == extension;
}

// The list has Stretch.png in two spellings in the same folder; where the file system tells case
// apart these are two files, and both are wanted.
TEST(DataCheckTest, ResourcesFolderHoldsTheBaseContent)
{
    // Without these the other checks would pass on an empty tree.
    for (const char* path : {"Resources/Config/GameSettings.cfg", "Resources/Config/DebugDraw.cfg",
                             "Resources/error.png", "Resources/Stretch.png", "Resources/stretch.png",
                             "Resources/Textures/Stretch.png"})
        EXPECT_TRUE(fs::is_regular_file(path)) << path;
}

// Works on the source text, so the three code folders have to lie beside Resources/ in the working
// directory. A name with a conversion such as "%d", or a prefix completed at run time, passes when
// at least one file fits it.
TEST(DataCheckTest, EveryFileTheCodeNamesExists)
{
    for (const NamedPath& named : resourceLiteralsIn({"engine", "game", "program"}))
        EXPECT_TRUE(nameIsSatisfied(named.path)) << named.path << " (named in " << named.namedBy << ")";
}

// Goes through the folder itself and not through dataFiles(), which has already dropped the files
// that do not parse.
TEST(DataCheckTest, EveryJsonDataFileParses)
{
    for (const std::string& path : filesUnder(ResourcesFolder)) {
        if (!isJsonDataFile(path))
            continue;
        std::string error;
        EXPECT_TRUE(readJson(path, &error).has_value()) << path << ": " << error;
    }
}

// Looks at string values at any depth that start with "Resources/". Unlike names in code these
// must be complete: a folder or a pattern fails. The set reports a path once for each data file,
// however often that file repeats it.
TEST(DataCheckTest, EveryFileADataFileNamesExists)
{
    for (const DataFile& file : dataFiles()) {
        std::set<std::string> named;
        collectResourceStrings(file.root, named);
        for (const std::string& path : named)
            EXPECT_TRUE(fs::is_regular_file(path)) << path << " (named in " << file.path << ")";
    }
}

TEST(DataCheckTest, EveryPictureDecodes)
{
    for (const std::string& path : filesUnder(ResourcesFolder)) {
        if (!hasExtension(path, ".png") && !hasExtension(path, ".jpg"))
            continue;
        // This size comes from the file's header by a separate small reader, so it can be held
        // against what the full decoder returns.
        auto size = readPictureSize(path);
        // An ASSERT leaves the whole test, so the pictures later in the order are not looked at
        // until this one is put right. It is needed because the size is dereferenced below.
        ASSERT_TRUE(size.has_value()) << path << " is neither PNG nor JPEG";
        // The program's own loader, so a file it cannot read shows up here and not as the error picture.
        platform::DecodedImage image;
        ASSERT_TRUE(platform::decodeImage(path, image)) << path << " does not decode";
        EXPECT_EQ(image.width, size->width) << path;
        EXPECT_EQ(image.height, size->height) << path;
        EXPECT_GT(image.width, 0) << path;
        EXPECT_GT(image.height, 0) << path;
    }
}

// The sheet's own numbers are first held against the real picture, then each frame against the
// sheet's numbers, so a wrong "size" can also bring frame failures with it.
TEST(DataCheckTest, SpriteSheetsMatchTheirPictures)
{
    int sheets = 0;
    for (const DataFile& file : dataFiles()) {
        if (!isSpriteSheet(file.root))
            continue;
        ++sheets;
        const Json::Value& meta = file.root["meta"];
        auto picture = readPictureSize(meta["image"].asString());
        ASSERT_TRUE(picture.has_value()) << file.path << ": picture " << meta["image"].asString();
        // JsonCpp reads a missing number as 0, so a sheet without a "size" fails the comparison
        // with the picture instead of slipping through.
        int width = meta["size"]["w"].asInt(), height = meta["size"]["h"].asInt();
        EXPECT_EQ(width, picture->width) << file.path << ": \"meta\" width differs from the picture's";
        EXPECT_EQ(height, picture->height) << file.path << ": \"meta\" height differs from the picture's";

        const Json::Value& frames = file.root["frames"];
        ASSERT_TRUE(frames.isArray() && !frames.empty()) << file.path << ": no frames";
        std::set<std::string> names;
        for (const Json::Value& frame : frames) {
            std::string name = frame["filename"].asString();
            // insert() gives false in second when the name is already there. Animations refer to
            // frames by name, so a name given twice would be ambiguous.
            EXPECT_TRUE(names.insert(name).second) << file.path << ": frame " << name << " given twice";
            const Json::Value& rect = frame["frame"];
            // The right and bottom edges may touch the picture's: in a picture 128 wide, a frame
            // at x 96 with width 32 ends at 128 and passes, while one at x 97 fails. A frame
            // without a size reads as 0 and fails too.
            int x = rect["x"].asInt(), y = rect["y"].asInt(), w = rect["w"].asInt(), h = rect["h"].asInt();
            EXPECT_TRUE(x >= 0 && y >= 0 && w > 0 && h > 0 && x + w <= width && y + h <= height)
                << file.path << ": frame " << name << " lies outside the picture";
            // The quad is built from the last frame's size and frames are never trimmed.
            EXPECT_EQ(w, frame["sourceSize"]["w"].asInt()) << file.path << ": frame " << name;
            EXPECT_EQ(h, frame["sourceSize"]["h"].asInt()) << file.path << ": frame " << name;
            // Comparing with the first frame is enough to show that all sizes agree, and the check
            // above has made sure that there is a first frame.
            EXPECT_EQ(w, frames[0]["frame"]["w"].asInt()) << file.path << ": frames differ in size";
            EXPECT_EQ(h, frames[0]["frame"]["h"].asInt()) << file.path << ": frames differ in size";
        }
    }
    // If the layout changed so that isSpriteSheet matched nothing, the loop would check nothing;
    // the count turns that into a failure.
    EXPECT_GT(sheets, 0) << "no sprite sheet under Resources/";
}

TEST(DataCheckTest, AnimationFramesExistInTheirSheets)
{
    int animations = 0;
    for (const DataFile& file : dataFiles()) {
        // Chosen by extension and not by isAnimation, so that an .anim file without the expected
        // "meta" fails below instead of being skipped.
        if (!hasExtension(file.path, ".anim"))
            continue;
        ++animations;
        ASSERT_TRUE(isAnimation(file.root)) << file.path << ": no \"meta\" with a \"spritesheet\"";
        std::string sheetPath = file.root["meta"]["spritesheet"].asString();
        // Read afresh from the path the animation gives, so the sheet may have any extension. A
        // path that does not open or parse gives an empty optional, which the next line tests
        // before it looks inside.
        auto sheet = readJson(sheetPath);
        ASSERT_TRUE(sheet && isSpriteSheet(*sheet)) << file.path << ": " << sheetPath << " is no sprite sheet";
        std::set<std::string> frameNames;
        for (const Json::Value& frame : (*sheet)["frames"])
            frameNames.insert(frame["filename"].asString());

        const Json::Value& frames = file.root["frames"];
        ASSERT_TRUE(frames.isArray() && !frames.empty()) << file.path << ": no frames";
        // Only the first frame has to bring a delay; indexing it is fine because an empty list has
        // already ended the test.
        EXPECT_TRUE(frames[0].isMember("delay")) << file.path << ": the first frame needs a delay";
        for (const Json::Value& frame : frames) {
            std::string name = frame["name"].asString();
            EXPECT_EQ(frameNames.count(name), 1u) << file.path << ": frame " << name << " is not in " << sheetPath;
            // A later frame may leave its delay out, but one that is given must be above zero.
            if (frame.isMember("delay")) {
                EXPECT_GT(frame["delay"].asDouble(), 0.0) << file.path << ": frame " << name;
            }
        }
    }
    EXPECT_GT(animations, 0) << "no animation under Resources/";
}

// Follows each description to its audio file and reads that file twice, with the tests' reader for
// the header fields and with the program's reader to see that it is accepted there.
TEST(DataCheckTest, SoundDescriptionsNameAudioThatDecodes)
{
    int sounds = 0;
    for (const DataFile& file : dataFiles()) {
        // As with animations the extension decides, so a description with a missing part is
        // reported and not passed over.
        if (!hasExtension(file.path, ".sound"))
            continue;
        ++sounds;
        const Json::Value& meta = file.root["Meta"];
        const Json::Value& settings = file.root["Settings"];
        std::string channel = meta["Channel"].asString();
        EXPECT_TRUE(channel == "ch_MUSIC" || channel == "ch_FX") << file.path << ": \"Channel\" " << channel;
        // Every description gives every setting, so nothing is left to a default.
        for (const char* key : {"Volume", "Pan", "Frequency", "Loop"})
            EXPECT_TRUE(settings.isMember(key)) << file.path << ": no \"Settings\" \"" << key << "\"";

        std::string audio = meta["SoundFile"].asString();
        // Existence, extension and decoding are asked in this order so that the message names the
        // first cause and not a later consequence of it.
        ASSERT_TRUE(fs::is_regular_file(audio)) << file.path << ": " << audio << " does not exist";
        ASSERT_TRUE(hasExtension(audio, ".wav")) << file.path << ": " << audio << " is not a WAV file";
        // This is the tests' own readWav from datacheck, which takes a path; the one in
        // platform::audio further down takes the bytes.
        auto wav = readWav(audio);
        ASSERT_TRUE(wav.has_value()) << audio << " does not decode as WAV";
        EXPECT_EQ(wav->format, 1) << audio << " is not PCM";
        EXPECT_EQ(wav->bitsPerSample, 16) << audio;
        EXPECT_TRUE(wav->channels == 1 || wav->channels == 2) << audio;
        // At 24000 samples a second, for example, a sound played at 48000 would last half as long
        // and sound an octave higher.
        EXPECT_EQ(wav->sampleRate, PlaybackRate) << audio << " would play off pitch";
        EXPECT_GT(wav->frames, 0u) << audio << " is empty";

        // Binary mode matters: a platform that translates line ends in text mode would alter the
        // samples.
        std::ifstream in(audio, std::ios::binary);
        std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        auto decoded = platform::audio::readWav(bytes);
        ASSERT_TRUE(decoded.has_value()) << audio << " does not decode with the program's reader";
        // Two independent readers agreeing on the number of frames shows that they found the same
        // data chunk and the same frame size.
        EXPECT_EQ(decoded->frames(), wav->frames) << audio;
    }
    EXPECT_GT(sounds, 0) << "no sound description under Resources/";
}

TEST(DataCheckTest, TileSetsMatchTheirPictures)
{
    int tileSets = 0;
    for (const DataFile& file : dataFiles()) {
        if (!isTileSet(file.root))
            continue;
        ++tileSets;
        const Json::Value& dimensions = file.root["Dimensions"];
        // "TileSize" is in pixels, while "Width" and "Height" count cells: 16 columns of 32 pixels
        // need a picture 512 wide.
        int tileSize = dimensions["TileSize"].asInt();
        int columns = dimensions["Width"].asInt(), rows = dimensions["Height"].asInt();
        auto picture = readPictureSize(file.root["Image"].asString());
        ASSERT_TRUE(picture.has_value()) << file.path << ": picture " << file.root["Image"].asString();
        // The cells' texture rectangles are computed from the picture's real size.
        EXPECT_EQ(picture->width, columns * tileSize) << file.path;
        EXPECT_EQ(picture->height, rows * tileSize) << file.path;

        // Both lists run parallel to the cells, one entry for each, so a set of 4 by 2 cells needs
        // exactly 8 entries in each list.
        const Json::Value& collision = file.root["TileCollisionIDs"];
        const Json::Value& replacement = file.root["TileIDAfterDestruction"];
        EXPECT_EQ(collision.size(), Json::ArrayIndex(columns * rows)) << file.path;
        EXPECT_EQ(replacement.size(), Json::ArrayIndex(columns * rows)) << file.path;
        std::set<int> collisionIds;
        for (const Json::Value& id : collision) {
            EXPECT_TRUE(id.asInt() >= 0 && id.asInt() <= HighestCollisionId) << file.path << ": collision id " << id.asInt();
            // Kept for the check of the shared tile set below, which asks whether each kind occurs
            // at least once.
            collisionIds.insert(id.asInt());
        }
        // The upper bound is included: a set of 8 cells allows the ids 0 to 8, one value more than
        // it has cells. Tile maps are checked with the same range.
        for (const Json::Value& id : replacement)
            EXPECT_TRUE(id.asInt() >= 0 && id.asInt() <= columns * rows) << file.path << ": tile id " << id.asInt();
        // The shared tile set has every kind of tile.
        if (file.path == "Resources/Levels/Tiles/terrain_tileset.json") {
            // Runs for this one path only, compared as text in the form filesUnder gives; if the
            // file is moved, the path in the condition has to move with it.
            for (int id = 0; id <= HighestCollisionId; ++id)
                EXPECT_EQ(collisionIds.count(id), 1u) << file.path << " has no tile of collision id " << id;
        }
    }
    EXPECT_GT(tileSets, 0) << "no tile set under Resources/";
}

TEST(DataCheckTest, TileMapsFitTheirTileSets)
{
    for (const DataFile& file : dataFiles()) {
        if (!isTileMap(file.root))
            continue;
        // The tile set is loaded through the map's own reference, so a wrong path fails here,
        // before its dimensions are used for the id range.
        auto tileSet = readJson(file.root["TileSet"].asString());
        ASSERT_TRUE(tileSet && isTileSet(*tileSet)) << file.path << ": " << file.root["TileSet"].asString();
        int tiles = (*tileSet)["Dimensions"]["Width"].asInt() * (*tileSet)["Dimensions"]["Height"].asInt();
        // Unsigned to match the list's size() in the comparison below. JsonCpp raises an error for
        // a negative number here.
        unsigned width = file.root["Dimensions"]["Width"].asUInt(), height = file.root["Dimensions"]["Height"].asUInt();
        const Json::Value& layers = file.root["Data"]["Layers"];
        ASSERT_TRUE(layers.isArray() && !layers.empty()) << file.path << ": no layers";
        for (const Json::Value& layer : layers) {
            const Json::Value& data = layer["LayerData"];
            // Every layer covers the whole map, empty places included: a map of 20 by 15 needs 300
            // entries in each layer.
            EXPECT_EQ(data.size(), width * height) << file.path << ": a layer is not Width x Height";
            for (const Json::Value& id : data)
                EXPECT_TRUE(id.asInt() >= 0 && id.asInt() <= tiles) << file.path << ": tile id " << id.asInt();
        }
    }
}

// Checks that each letter has a usable rectangle in the atlas and that the characters the labels
// cannot do without are present.
TEST(DataCheckTest, FontsHaveTheLettersTheLabelsNeed)
{
    int fonts = 0;
    for (const DataFile& file : dataFiles()) {
        if (!isFont(file.root))
            continue;
        ++fonts;
        EXPECT_TRUE(fs::is_regular_file(file.root["File"].asString())) << file.path;
        std::set<char> letters;
        for (const Json::Value& value : file.root["Values"]) {
            const Json::Value& letter = value["Letter"];
            std::string text = letter["Char"].asString();
            ASSERT_FALSE(text.empty()) << file.path << ": a letter without \"Char\"";
            // Only the first byte stands for the letter. The ASSERT above guarantees that there is
            // one.
            letters.insert(text[0]);
            double left = letter["UpperLeft"]["x"].asDouble(), top = letter["UpperLeft"]["y"].asDouble();
            double right = letter["LowerRight"]["x"].asDouble(), bottom = letter["LowerRight"]["y"].asDouble();
            // The corners are fractions of the atlas, from 0 to 1, with y growing downwards. The
            // strict comparisons refuse a rectangle without area, which missing corners would give
            // as they read as 0.
            EXPECT_TRUE(0 <= left && left < right && right <= 1 && 0 <= top && top < bottom && bottom <= 1)
                << file.path << ": the rectangle of '" << text << "'";
        }
        // A space stands in for every missing letter; counters show digits and "/".
        for (char needed : std::string(" 0123456789/"))
            EXPECT_EQ(letters.count(needed), 1u) << file.path << " has no '" << needed << "'";
    }
    EXPECT_GT(fonts, 0) << "no font under Resources/";
}

// First asks that every known setting is present, then that each control is bound to a key name
// from the table built below.
TEST(DataCheckTest, GameSettingsGiveEveryKey)
{
    auto settings = readJson("Resources/Config/GameSettings.cfg");
    ASSERT_TRUE(settings.has_value());
    // A missing key silently takes a default that often disables the feature (no walking, no jumping,
    // rides that end at once), and a missing binding copies the one read before it.
    static const char* keys[] = {
        "Ghost_FollowDecel", "Ghost_FollowRadius", "Ghost_FollowForce", "Ghost_CohesionForce",
        "Ghost_CohesionSpeed", "Ghost_SeparationForce", "Ghost_AlignmentForce", "Ghost_MaxForce",
        "Ghost_SmoothAmount", "Gravity", "Buoyancy", "WaterTopBouyancyModifier",
        "BouyancyMaxPercentFromWaterSurfaceToRapidlyDecelerate", "Level_PointerInHud", "Level_PointerOn",
        "ScoreFontFile", "Controls_Up", "Controls_Down", "Controls_Left", "Controls_Right", "Controls_Jump1",
        "Controls_Jump2", "Controls_Ghost1", "Controls_Ghost2", "Controls_Ghost3", "Controls_Ghost4",
        "Controls_Ghost5", "Controls_VaskLeft", "Controls_VaskRight", "Controls_VaskBoth", "Controls_SwitchLeft",
        "Controls_SwitchRight", "Controls_TabRight", "Controls_UseGhost", "Zarkin_MoveForce", "Zarkin_JumpForce",
        "Zarkin_ThrowForce", "Turtle_SwimSpeed", "Ghost_InventoryControls", "Turtle_ColliderScale",
        "Turtle_ColliderPos", "Turtle_LandColliderScale", "Turtle_LandColliderPos", "Zarkin_TerminalVelocity",
        "Turtle_TerminalVelocity", "Ghost_FollowOffset", "Zarkin_CollectionRadius", "Bomb_TileDestroyDelay",
        "RocketGhost_ActiveTime", "RocketGhost_MovementScaleX", "RocketGhost_ApplyConstantForce",
        "RocketGhost_PlacingAnimation", "RocketGhost_CanDismount", "RocketGhost_JumpDismount",
        "Turtle_SpeechBubbleOffset", "Turtle_RidePosOffset", "Turtle_SpeechBubbleTimer", "BalloonGhost_FloatTime",
        "BalloonGhost_InitialForceY", "BalloonGhost_MovementScaleX", "BalloonGhost_ForceGrowthY",
        "BalloonGhost_MaxForceY", "BalloonGhost_CanDismount", "BalloonGhost_JumpDismount", "Grave_SummonRadius",
        "Grave_VDistance", "Grave_StickyAmount", "Grave_SnapTime", "Grave_DecayModifier"};
    // Only the presence of a key is checked here, not its value; the values of the bindings follow
    // below.
    for (const char* key : keys)
        EXPECT_TRUE(settings->isMember(key)) << "GameSettings.cfg has no \"" << key << "\"";

    // Bindings must be names of the key table; menus keep Enter and Escape for themselves.
    std::set<std::string> keyNames = {
        "K_NUMPAD_ADD", "K_NUMPAD_SUBTRACT", "K_NUMPAD_DECIMAL", "K_NUMPAD_DIVIDE", "K_NUMPAD_EQUAL",
        "K_BACKSPACE", "K_CAPS", "K_DEL", "K_DOWN", "K_END", "K_HOME", "K_INSERT", "K_LEFT", "K_NEXT", "K_PAUSE",
        "K_PRINT", "K_PIOR", "K_RIGHT", "K_SELECT", "K_SPACE", "K_TAB", "K_UP", "K_CONTROL", "K_SHIFT", "K_ALT",
        "K_BACKSLASH", "K_FORWARDSLASH", "K_COMMA", "K_GRAVE", "K_LEFTBRACE", "K_MINUS", "K_PERIOD", "K_PLUS",
        "K_RIGHTBRACE", "K_SEMICOLON", "K_QUOTATION"};
    // The letters and digits are regular enough to be generated: this adds K_A to K_Z.
    for (char c = 'A'; c <= 'Z'; ++c)
        keyNames.insert(std::string("K_") + c);
    // Each digit has two names, one for the main row and one for the number pad: '7' gives K_7 and
    // K_NUMPAD_7.
    for (char c = '0'; c <= '9'; ++c) {
        keyNames.insert(std::string("K_") + c);
        keyNames.insert(std::string("K_NUMPAD_") + c);
    }
    for (int f = 1; f <= 12; ++f)
        keyNames.insert("K_F" + std::to_string(f));
    // Goes through the file's members and not through the list above, so a binding that is in the
    // file but not in the list is checked as well. With 0 as its second argument rfind only looks
    // at the start of the key.
    for (const std::string& key : settings->getMemberNames())
        if (key.rfind("Controls_", 0) == 0) {
            EXPECT_EQ(keyNames.count((*settings)[key].asString()), 1u)
                << key << " = " << (*settings)[key].asString() << " is no gameplay key name";
        }
}

TEST(DataCheckTest, DebugDrawSettingsGiveEveryKey)
{
    auto settings = readJson("Resources/Config/DebugDraw.cfg");
    ASSERT_TRUE(settings.has_value());
    static const char* keys[] = {
        "DebugDrawEnabled", "DrawKinematics", "DrawPosition", "DrawVelocity", "DrawAcceleration",
        "DrawColliders", "DrawStaticColliders", "DrawCollisionResults", "DrawRays", "ColorPosition",
        "ColorVelocity", "ColorAcceleration", "ColorDynamicColliders", "ColorStaticColliders",
        "ColorLogicColliders", "ColorLineNormal", "ColorCollisionResultContacts", "ColorCollisionResultA",
        "ColorCollisionResultB", "ColorRays", "CircleNumEdges", "PointRadius", "LineNormLength"};
    // A key starting with "Color" must hold an object with four channels; for the others it is
    // enough to be there.
    for (const char* key : keys) {
        // An ASSERT and not an EXPECT, because the channel checks look inside this value.
        ASSERT_TRUE(settings->isMember(key)) << "DebugDraw.cfg has no \"" << key << "\"";
        if (std::string(key).rfind("Color", 0) == 0) {
            // isInt also fails for a channel that is absent, as that reads as null, so one check
            // covers both a missing and a wrongly typed channel.
            for (const char* channel : {"A", "R", "G", "B"})
                EXPECT_TRUE((*settings)[key][channel].isInt()) << key << " has no channel " << channel;
        }
    }
}

// The checker's own rules for names found in code.
TEST(DataCheckTest, NamesInCodeAreFoundAndMatched)
{
    // A raw string keeps the quotes as they would stand in a source file. It has a plain name, a
    // pattern, a prefix, a folder inside a comment and a name without a file.
    std::string source = R"(load("Resources/error.png"); auto bar = "Resources/Textures/Options/Options_Bar%d.png";
        std::string p = "Resources/Textures/Options/Options_Bar" + n; // "Resources/Particles/"
        const char* other = "Resources/NoSuchFolder/missing.png";)";
    auto found = resourceLiteralsInText(source, "sample");
    // Five and not four, because the scanner reads plain text and takes the name in the comment
    // too. With another count the lookups below would mean little, so the test stops here.
    ASSERT_EQ(found.size(), 5u);
    std::map<std::string, bool> satisfied;
    for (const NamedPath& named : found)
        satisfied[named.path] = nameIsSatisfied(named.path);
    // From here on the real files decide: the names expected to pass need their counterparts under
    // Resources/, so renaming those pictures breaks this test as well.
    EXPECT_TRUE(satisfied["Resources/error.png"]);
    // Passes if a file such as Options_Bar1.png exists; the next one has no extension and passes
    // as the beginning of such a name.
    EXPECT_TRUE(satisfied["Resources/Textures/Options/Options_Bar%d.png"]);
    EXPECT_TRUE(satisfied["Resources/Textures/Options/Options_Bar"]);
    EXPECT_TRUE(satisfied["Resources/Particles/"]);
    EXPECT_FALSE(satisfied["Resources/NoSuchFolder/missing.png"]);
    // This holds where the file system itself tells upper and lower case apart, since the name is
    // simply looked up there.
    EXPECT_FALSE(nameIsSatisfied("Resources/ERROR.png")) << "names must match with their exact case";
    // The text after the conversion must match up to the end of the file name, so pictures of the
    // same family ending in .png do not satisfy it.
    EXPECT_FALSE(nameIsSatisfied("Resources/Textures/Options/Options_Bar%d.jpg"));
}

} // namespace
