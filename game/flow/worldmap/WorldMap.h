#pragma once
// The game state from which the player picks the next level: the graph of level nodes of the world-map file
// drawn over a wide background, with a marker per node, dotted paths out of completed nodes, the player's
// avatar on the selected node, a scroll at the top that unrolls on the selected level's picture and the
// node's board at the bottom. The arrow keys walk the avatar along open connections; Enter starts the node's
// level behind a loading screen. A node is open when a completed node connects to it; the paths of levels
// completed since the map last showed are drawn piece by piece.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameState.h"
#include "game/flow/worldmap/WorldMapFile.h"

namespace DEVizedu2 {
class Serializer;
class Sound;
class Stream;
namespace Objects {
class Sprite;
class TexturedNode;
} // namespace Objects
} // namespace DEVizedu2

namespace ZarkinVask {

namespace Menu {
class PauseLayer;
}

class WorldMapHUD;

// Directions of a node's neighbours, as the file's "dir" gives them, seen from the "from" node; the opposite
// direction is dir XOR 2.
namespace MapDirection {
inline constexpr int Up = 0;
inline constexpr int Right = 1;
inline constexpr int Down = 2;
inline constexpr int Left = 3;
inline constexpr int Count = 4;
inline constexpr int OppositeFlip = 2;
} // namespace MapDirection

struct WorldMapNode {
    std::string levelFile;                                  // the node's level file
    float x = 0.0f;                                         // position in world units
    float y = 0.0f;
    WorldMapNode* neighbours[MapDirection::Count] = {}; // by MapDirection; null for none
    bool open = false;                                      // the avatar may walk onto the node
};

// The pieces of a path, each 16 units along it: plain, or on a line that wanders above or below the middle.
enum class PathPieceKind : int {
    Plain = 0,        // the middle line; also the first and last piece of every path
    MiddleToHigh = 1,
    High = 2,
    HighToMiddle = 3,
    MiddleToLow = 4,
    Low = 5,
    LowToMiddle = 6,
};
inline constexpr int PathPieceKindCount = 7;
inline constexpr float PathPieceLength = 16.0f;

class WorldMap : public DEVizedu2::GameState {
public:
    // The map of the world-map file (the game's own unless a test names another).
    explicit WorldMap(std::string worldMapFile = WorldMapFile);
    WorldMap(const WorldMap&) = delete;
    WorldMap& operator=(const WorldMap&) = delete;
    // Deletes the nodes and releases the sounds. The markers, pictures, paths, avatar, scroll, background and
    // launch overlay are managed objects, deleted by the game-state manager when the state ends.
    ~WorldMap() override;

    void load() override {}
    // The nodes and their boards from the world-map file, the avatar, the scroll, the pause menu, the
    // background, the music; the scroll opens on the selected node.
    void initialize() override;
    // The camera follows the avatar across, then the keys, then the pause menu.
    void update(float dt) override;
    // Stops the music, deletes the pause menu and the boards.
    void free() override;
    void unload() override {}

    // Nodes, markers, pictures, boards, connections, paths, then the selected node.
    void readWorldMapFile(DEVizedu2::Serializer& s);
    void handleInput();

    // Scripted steps, run from CallFunc actions.
    void launchLevel();
    void enableInput();
    void openScroll();
    void closeScroll();
    void showLevelPicture();
    void hideLevelPicture();

    // The dotted path from one node toward another; when animate, its pieces show one after the other.
    void buildPath(WorldMapNode* from, WorldMapNode* to, bool animate);
    // Moves kind one piece along (back to the middle line when closing) and makes that kind's piece.
    DEVizedu2::Objects::TexturedNode* nextPathPiece(PathPieceKind& kind, bool closing);

    void loadSounds();

    // The index of the node in nodes; nodes.size() + 1 when it is not there (or null).
    [[nodiscard]] unsigned selectedNodeIndex() const;
    [[nodiscard]] unsigned nodeIndex(const WorldMapNode* node) const;

    std::string worldMapFile;                           // read at initialize
    Menu::PauseLayer* pauseLayer = nullptr;             // the map's pause menu, owned; null while there is none
    DEVizedu2::Objects::Sprite* avatar = nullptr;       // the player's figure (managed)
    std::vector<std::unique_ptr<WorldMapNode>> nodes;   // in file order
    std::vector<DEVizedu2::Objects::TexturedNode*> nodeMarkers; // one per node (managed)
    std::vector<std::unique_ptr<WorldMapHUD>> huds;     // one board per node
    std::vector<DEVizedu2::Objects::TexturedNode*> pictures; // one level picture per node, on the HUD (managed)
    DEVizedu2::Objects::TexturedNode* scrollLeft = nullptr;   // the rolls and the paper of the scroll (managed)
    DEVizedu2::Objects::TexturedNode* scrollRight = nullptr;
    DEVizedu2::Objects::TexturedNode* scrollMiddle = nullptr;
    std::shared_ptr<DEVizedu2::Stream> music;    // empty when its file does not open
    std::shared_ptr<DEVizedu2::Stream> ambience; // likewise
    WorldMapNode* previousNode = nullptr; // the node the avatar left last
    WorldMapNode* selectedNode = nullptr; // the node the avatar stands on; null when the map has no nodes
    bool inputEnabled = true;             // the arrows and Enter are taken
    bool skipInput = false;               // the keys are ignored for one update
    std::shared_ptr<DEVizedu2::Sound> scrollOpenSound; // empty when its file does not open
    std::shared_ptr<DEVizedu2::Sound> scrollCloseSound;
    std::shared_ptr<DEVizedu2::Sound> selectSound;

private:
    // The picture of the node, or null.
    [[nodiscard]] DEVizedu2::Objects::TexturedNode* pictureOf(const WorldMapNode* node) const;
    // The closed scroll on the HUD, at the top of the screen.
    void buildScroll();
    void readNode(DEVizedu2::Serializer& s, unsigned index);
    void readConnection(DEVizedu2::Serializer& s);
    void selectStartNode();
    void moveTo(WorldMapNode* target);
    void launch();
    void followAvatar();
};

} // namespace ZarkinVask
