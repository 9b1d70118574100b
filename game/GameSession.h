#pragma once
// One run of the game: the engine, the content, and the boot into the first scene. The
// executable and the scenario tests both drive the game through this.
#include <filesystem>
#include <memory>
#include <string>

namespace furrow {

class Engine;
class ContentLibrary;
class InputSystem;
class Renderer;
class UISystem;
class AnimationSystem;
class NavigationSystem;
class PhysicsSystem;
class AudioSystem;
class Window;
class ScriptedInput;

class GameSession {
public:
    struct Options {
        std::filesystem::path contentDir;
        std::filesystem::path saveDir;  // empty: an in-memory store
        bool reset = false;
        bool seeded = false;
        uint32_t seed = 0;
        // A scripted input timeline (empty: none). A bad one throws TimelineError.
        std::filesystem::path inputFile;
        // Draw into this window; none: the null renderer (screenshots still work).
        Window* window = nullptr;
    };

    // Loads and validates all content (throws ContentError) and boots into build index 0.
    explicit GameSession(const Options& options);
    ~GameSession();

    Engine& GetEngine() { return *engine_; }
    ContentLibrary& Content() { return *content_; }
    InputSystem& Input() { return *input_; }
    // Renders the current frame into a PNG (offscreen when there is no window).
    // `overview`: from high above the middle of the map instead of the game's own camera, to
    // show the whole farm in one picture.
    bool Screenshot(const std::filesystem::path& png, std::string& error, bool overview = false);

    void RunFrames(int frames);
    // The state dump: frame, time, scene, store, game values, loading bar. indent < 0 gives
    // one line.
    std::string DumpState(int indent = 2) const;
    // Writes the dump atomically (see OutputFile); throws with a one-line reason on failure.
    void WriteState(const std::filesystem::path& file) const;
    // The loading bar's fill while the boot scene shows it, else a negative value.
    float LoadingBarFill() const;

    static std::filesystem::path DefaultContentDir();
    static std::filesystem::path DefaultSaveDir();

private:
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<ContentLibrary> content_;
    std::unique_ptr<InputSystem> input_;
    std::unique_ptr<PhysicsSystem> physics_;
    std::unique_ptr<NavigationSystem> navigation_;
    std::unique_ptr<UISystem> ui_;
    std::unique_ptr<AnimationSystem> animation_;
    std::unique_ptr<AudioSystem> audio_;
    std::unique_ptr<Renderer> renderer_;
    std::shared_ptr<ScriptedInput> script_;
};

}  // namespace furrow
