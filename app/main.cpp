// furrow: the game's executable. Headless runs step a fixed 1/60 s frame as fast as they can.
#include <CLI/CLI.hpp>

#include <atomic>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <optional>

#include "engine/content/ContentError.h"
#include "engine/input/ScriptedInput.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "engine/time/Engine.h"
#include "game/GameSession.h"

namespace {

std::atomic<bool> interrupted{false};
void OnSignal(int) { interrupted = true; }

struct CommandLine {
    bool headless = false;
    std::optional<long> frames;
    std::optional<double> seconds;
    std::string saveDir;
    std::optional<uint32_t> seed;
    std::string dumpState;
    bool reset = false;
    bool progress = false;
    std::string contentDir;
    std::string inputFile;
};

}  // namespace

int main(int argc, char** argv) {
    CommandLine cmd;
    CLI::App app{"Furrow: a casual farming game played with one finger."};
    app.add_flag("--headless", cmd.headless, "Run without a window, GPU or audio device");
    app.add_option("--frames", cmd.frames, "Stop after N frames")->check(CLI::PositiveNumber);
    app.add_option("--seconds", cmd.seconds, "Stop after S seconds of game time")->check(CLI::PositiveNumber);
    app.add_option("--save-dir", cmd.saveDir, "Where the saved progress lives (default ~/.local/share/furrow)");
    app.add_option("--seed", cmd.seed, "Seed every random source, for reproducible runs");
    app.add_option("--dump-state", cmd.dumpState, "At exit, write the game's state as JSON to FILE");
    app.add_flag("--reset", cmd.reset, "Delete all saved progress first");
    app.add_flag("--progress", cmd.progress, "Print one progress line per second of game time");
    app.add_option("--input", cmd.inputFile, "Replay a timeline of pointer and key events (JSON) instead of live input");
    app.add_option("--content", cmd.contentDir, "The content folder (default: the source tree's content/)");
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        std::cerr << "furrow: " << e.what() << "\n\n" << app.help();
        return 2;
    }

    if (!cmd.headless) std::fprintf(stderr, "furrow: the windowed mode is not built yet; running headless\n");

    furrow::GameSession::Options options;
    options.contentDir = cmd.contentDir.empty() ? furrow::GameSession::DefaultContentDir()
                                               : std::filesystem::path(cmd.contentDir);
    options.saveDir = cmd.saveDir.empty() ? furrow::GameSession::DefaultSaveDir() : std::filesystem::path(cmd.saveDir);
    options.reset = cmd.reset;
    if (cmd.seed) {
        options.seeded = true;
        options.seed = *cmd.seed;
    }

    options.inputFile = cmd.inputFile;

    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    try {
        furrow::GameSession session(options);
        furrow::Engine& engine = session.GetEngine();
        const double frameTime = 1.0 / 60.0;
        long maxFrames = -1;
        if (cmd.frames) maxFrames = *cmd.frames;
        if (cmd.seconds) {
            long bySeconds = static_cast<long>(std::ceil(*cmd.seconds / frameTime - 1e-9));
            maxFrames = maxFrames < 0 ? bySeconds : std::min(maxFrames, bySeconds);
        }
        long frame = 0;
        while ((maxFrames < 0 || frame < maxFrames) && !interrupted && !engine.QuitRequested()) {
            engine.Frame(static_cast<float>(frameTime));
            ++frame;
            if (cmd.progress && frame % 60 == 0) {
                float bar = session.LoadingBarFill();
                std::printf("frame %ld  time %.2fs  scene %s  bar %s\n", frame, engine.Clock().time,
                            engine.GetWorld().ActiveScene()->Name().c_str(),
                            bar < 0 ? "-" : std::to_string(bar).substr(0, 5).c_str());
                std::fflush(stdout);
            }
        }
        std::string sceneName = engine.GetWorld().ActiveScene()->Name();
        if (!cmd.dumpState.empty()) session.WriteState(cmd.dumpState);
        if (cmd.progress)
            std::printf("furrow: %ld frames, %.2f s of game time, ended in scene '%s'\n", frame,
                        engine.Clock().time, sceneName.c_str());
    } catch (const furrow::TimelineError& e) {
        std::fprintf(stderr, "furrow: %s\n", e.what());
        return 2;
    } catch (const furrow::ContentError& e) {
        std::fprintf(stderr, "furrow: %s\n", e.what());
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "furrow: %s\n", e.what());
        return 1;
    }
    return 0;
}
