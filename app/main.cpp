// furrow: the game's executable. Headless runs step a fixed 1/60 s frame as fast as they can.
#include <CLI/CLI.hpp>

#include <atomic>
#include <chrono>
#include <thread>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include <nlohmann/json.hpp>

#include "app/autoplay/AutoPlayer.h"
#include "app/autoplay/RunLog.h"
#include "app/ContentLocation.h"
#include "engine/base/OutputFile.h"
#include "engine/base/PrintableText.h"
#include "engine/content/ContentError.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/EngineEventForwarder.h"
#include "engine/render/Window.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "engine/time/Engine.h"
#include "game/GameSession.h"
#include "game/RunReport.h"

namespace {

// The handler does no more than set this flag. The frame loop reads it before each frame, so an
// interrupted run leaves the loop normally and still writes its dump, screenshot and report.
std::atomic<bool> interrupted{false};
void OnSignal(int) { interrupted = true; }

// Filled by ParseCommandLine and read throughout main. An empty optional or an empty string means
// the option was not given; the other fields start at the default that holds without it.
struct CommandLine {
    bool headless = false;
    std::optional<long> frames;
    std::optional<double> seconds;
    std::string saveDir;
    std::optional<uint32_t> seed;
    std::string dumpState;
    std::string trace;
    double traceEvery = 1.0;
    bool reset = false;
    bool progress = false;
    std::string contentDir;
    std::string inputFile;
    std::string screenshot;
    bool overview = false;
    bool autoplay = false;
    std::string report;
    bool untilDone = false;
    int msaa = 4;  // samples per pixel of the window; 0 or 1 turns anti-aliasing off
};

// Under autoplay the bot owns the pointer: a mouse in the window would fight it for the one
// finger. Keys still go through (the debug window, quitting).
class KeysOnlyForwarder : public furrow::EngineEventForwarder {
public:
    using EngineEventForwarder::EngineEventForwarder;
    // These three swallow the window's pointer events; whatever else the base class forwards goes
    // through unchanged.
    void OnPointerDown(furrow::Vector2) override {}
    void OnPointerMove(furrow::Vector2) override {}
    void OnPointerUp(furrow::Vector2) override {}
};

// Game-time limits: the frame counter of a run stays well inside an int, and every limit is a
// finite number, so that no command line asks for a run that never ends.
constexpr long long kMaxFrames = 2147483647LL;
// About 35.8 million seconds. Multiplied by 60 again, the largest value accepted still fits in
// kMaxFrames.
constexpr double kMaxSeconds = static_cast<double>(kMaxFrames) / 60.0;
// Windowed frames on an absolute timeline: each deadline is the previous one plus a period, so
// the sleep's overshoot is not added to every frame, and a slow frame is made up by the next
// ones. A stall of more than a few periods restarts the timeline from now rather than rushing
// to catch up.
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;
    // Called once per windowed frame, after presenting. The rate must be above zero because it
    // divides; main passes 60 when the engine names no positive rate.
    void Wait(int fps) {
        const auto period =
            std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
        const auto now = Clock::now();
        // At 60 fps a period is 16.7 ms. A frame that ends 3 ms after its deadline sleeps about
        // 13.7 ms, which puts it back on the timeline; one that ends 70 ms late is beyond four
        // periods (66.7 ms) and waits a full period from now.
        next_ = started_ && now - next_ < kCatchUpPeriods * period ? next_ + period : now + period;
        started_ = true;
        // When the deadline has already passed this returns at once, which is how late frames
        // catch up.
        std::this_thread::sleep_until(next_);
    }

private:
    static constexpr int kCatchUpPeriods = 4;
    Clock::time_point next_{};
    bool started_ = false;
};

// CLI11 converts "nan", "1e300" and out-of-range integers without complaint; these look at the
// text first.
CLI::Validator FrameCount() {
    // CLI11 takes an empty string from the function as a pass and any other text as the error to
    // show.
    return CLI::Validator(
        [](std::string& text) -> std::string {
            // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE
            // would reject a good number.
            errno = 0;
            char* end = nullptr;
            const long long n = std::strtoll(text.c_str(), &end, 10);
            // An end at the start means no digits were read, and a character left over means
            // trailing text, as in "12x". Overflow returns a clamped value, which ERANGE gives
            // away.
            if (end == text.c_str() || *end != '\0' || errno == ERANGE || n < 1 || n > kMaxFrames)
                return "expected a whole number of frames from 1 to " + std::to_string(kMaxFrames);
            return {};
        },
        "FRAMES");
}

CLI::Validator Seconds() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            errno = 0;
            char* end = nullptr;
            const double v = std::strtod(text.c_str(), &end);
            // The isfinite test catches "nan" and "inf", which strtod reads without an error. The
            // upper bound matters to main, which turns the seconds into a frame count held in a
            // long.
            if (end == text.c_str() || *end != '\0' || errno == ERANGE || !std::isfinite(v) || !(v > 0) ||
                v > kMaxSeconds)
                return "expected a number of seconds above 0 and at most " + std::to_string(static_cast<long>(kMaxSeconds));
            return {};
        },
        "SECONDS");
}

// Parses and checks the command line; returns the exit code when the run should not go on.
std::optional<int> ParseCommandLine(int argc, char** argv, CommandLine& cmd) {
    // Each option is bound to a field of cmd, so parsing writes straight into it and a field whose
    // option is absent keeps its default.
    CLI::App app{"Furrow: a casual farming game played with one finger."};
    app.add_flag("--headless", cmd.headless, "Run without a window, GPU or audio device");
    app.add_option("--frames", cmd.frames, "Stop after N frames")->check(FrameCount());
    app.add_option("--seconds", cmd.seconds, "Stop after S seconds of game time")->check(Seconds());
    app.add_option("--save-dir", cmd.saveDir, "Where the saved progress lives (default ~/.local/share/furrow)");
    app.add_option("--seed", cmd.seed, "Seed every random source, for reproducible runs");
    app.add_option("--dump-state", cmd.dumpState, "At exit, write the game's state as JSON to FILE");
    app.add_option("--trace", cmd.trace, "Write the game's state as one JSON line per second of game time to FILE");
    app.add_option("--trace-every", cmd.traceEvery, "Seconds between two --trace lines (default 1)")
        ->check(Seconds());
    app.add_flag("--reset", cmd.reset, "Delete all saved progress first");
    app.add_flag("--progress", cmd.progress,
                 "Print one progress line per second of game time (under --autoplay: per game minute, and a summary)");
    // The pointer is kept so that --autoplay can exclude this option: a replay and the bot would
    // both drive the input. Giving both is a parse error.
    auto* input =
        app.add_option("--input", cmd.inputFile, "Replay a timeline of pointer and key events (JSON) instead of live input");
    auto* autoplay =
        app.add_flag("--autoplay", cmd.autoplay, "Let the built-in player play, through the pointer only")->excludes(input);
    auto* screenshot =
        app.add_option("--screenshot", cmd.screenshot, "At exit, render the last frame to a PNG (works headless)");
    app.add_flag("--overview", cmd.overview, "With --screenshot: show the whole map from high above")
        ->needs(screenshot);
    app.add_option("--content", cmd.contentDir,
                   "The content folder (default: content/ next to the game, else its prefix's share/furrow/content)");
    app.add_flag("--until-done", cmd.untilDone,
                 "With --autoplay: end the run a game minute after the player has nothing left to buy")
        ->needs(autoplay);
    app.add_option("--report", cmd.report, "At exit, write the run's balance report (milestones, cash and produce sums) as JSON to FILE");
    app.add_option("--msaa", cmd.msaa, "Multisample anti-aliasing of the window: 0 (off) to 16 samples (default 4)")
        ->check(CLI::Range(0, 16));
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        // CLI11 reports a request for help by throwing. Its type derives from ParseError, so it
        // must be caught first, or --help would end as an error with code 2.
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        // The message can quote what was typed, so it goes through PrintableText before it reaches
        // the terminal.
        std::cerr << "furrow: " << furrow::PrintableText(e.what()) << "\n\n" << app.help();
        return 2;
    }
    return std::nullopt;
}

// The trace file, written line by line as the run goes (see OutputFile::Publish::AtOpen).
class TraceFile {
public:
    bool Open(const std::string& path, std::string& error) {
        file_ = furrow::OutputFile::Open(path, furrow::OutputFile::Publish::AtOpen, error);
        return file_ != nullptr;
    }
    bool IsOpen() const { return file_ != nullptr; }
    // Needs an open file, since file_ is used unchecked; the frame loop asks IsOpen first.
    bool WriteLine(const std::string& line, std::string& error) { return file_->Write(line + '\n', error); }
    // Without a file there is nothing to commit and the answer is success, so main can call this
    // whether or not --trace was given.
    bool Close(std::string& error) { return !file_ || file_->Commit(error); }

private:
    std::unique_ptr<furrow::OutputFile> file_;
};

void PrintError(const std::string& message) {
    std::fprintf(stderr, "furrow: %s\n", furrow::PrintableText(message).c_str());
}

}  // namespace

int main(int argc, char** argv) {
    CommandLine cmd;
    // This tests whether a code is present, not its value: help gives 0 and must still end the
    // program here.
    if (std::optional<int> exitCode = ParseCommandLine(argc, argv, cmd)) return *exitCode;

    // Declared ahead of the session, which gets a bare pointer to it, so that it is destroyed
    // after the session. It stays null in a headless run, and the code below tests it to tell the
    // two kinds of run apart.
    std::unique_ptr<furrow::Window> window;
    if (!cmd.headless) {
        std::string error;
        furrow::Window::Options windowOptions;
        windowOptions.samples = cmd.msaa;
        window = furrow::Window::Create(windowOptions, error);
        if (!window) {
            std::fprintf(stderr, "furrow: %s\n", error.c_str());  // the reason names --headless
            return 1;
        }
    }

    furrow::GameSession::Options options;
    options.contentDir = cmd.contentDir.empty() ? furrow::FindContentDir(furrow::RunningExecutable())
                                               : std::filesystem::path(cmd.contentDir);
    // The error_code form reports a failed lookup as false instead of throwing, which matters here
    // because the try block has not begun.
    if (std::error_code ec; !std::filesystem::is_directory(options.contentDir, ec)) {
        PrintError("no content folder at " + options.contentDir.string() + " (--content names one)");
        return 1;
    }
    options.saveDir = cmd.saveDir.empty() ? furrow::GameSession::DefaultSaveDir() : std::filesystem::path(cmd.saveDir);
    options.reset = cmd.reset;
    // Without --seed the options keep their own defaults, and the bot below draws its seed from
    // the system's random device.
    if (cmd.seed) {
        options.seeded = true;
        options.seed = *cmd.seed;
    }

    options.inputFile = cmd.inputFile;
    options.window = window.get();

    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    // A reader that goes away from a trace or dump pipe is a write error, not a silent death.
    std::signal(SIGPIPE, SIG_IGN);
    try {
        furrow::GameSession session(options);
        furrow::Engine& engine = session.GetEngine();
        const double fixedFrame = 1.0 / 60.0;
        // A negative value means no limit.
        long maxFrames = -1;
        if (cmd.frames) maxFrames = *cmd.frames;
        // Limits count game time; windowed frames are real time, so they are checked on the clock.
        double secondsLimit = cmd.seconds ? *cmd.seconds : -1.0;
        if (cmd.seconds && !window) {
            // Rounds up to whole frames: 0.51 s is 30.6 frames and runs 31. Taking off 1e-9 first
            // keeps a product that rounding left just above a whole number, such as 60 for one
            // second, from costing an extra frame. If --frames is given too, the smaller count
            // wins.
            long bySeconds = static_cast<long>(std::ceil(*cmd.seconds / fixedFrame - 1e-9));
            maxFrames = maxFrames < 0 ? bySeconds : std::min(maxFrames, bySeconds);
        }
        std::unique_ptr<furrow::EngineEventForwarder> forwarder =
            cmd.autoplay ? std::make_unique<KeysOnlyForwarder>(engine, &session.Input())
                         : std::make_unique<furrow::EngineEventForwarder>(engine, &session.Input());
        furrow::EngineEventForwarder& events = *forwarder;
        using Clock = std::chrono::steady_clock;
        auto last = Clock::now();
        FramePacer pacer;
        const auto started = last;
        // The bot sees the state dump without the stored keys, and the obstacles on the ground.
        std::unique_ptr<furrow::autoplay::AutoPlayer> bot;
        furrow::autoplay::RunLog runLog;
        if (cmd.autoplay) {
            furrow::autoplay::AutoPlayer::Options botOptions;
            botOptions.seed = cmd.seed ? *cmd.seed : std::random_device{}();
            // Builds a fresh view each time the bot asks for one. The lambda holds the session and
            // engine by reference; the bot is declared after the session and so is destroyed
            // before it.
            bot = std::make_unique<furrow::autoplay::AutoPlayer>(botOptions, [&session, &engine] {
                nlohmann::json dump = nlohmann::json::parse(session.DumpState(-1));
                dump.erase("store");
                furrow::autoplay::PlayerView view = furrow::autoplay::PlayerView::FromDump(dump);
                furrow::autoplay::FillFromWorld(engine.GetWorld(), view);
                return view;
            });
            bot->SetObserver([&runLog, &cmd](const furrow::autoplay::PlayerView& view, const furrow::autoplay::Goal& goal) {
                // The log takes in each view even when no line is printed. Printed lines are
                // flushed at once, so that a reader on a pipe can follow the run.
                auto line = runLog.Look(view, goal);
                if (line && cmd.progress) {
                    std::printf("%s\n", line->c_str());
                    std::fflush(stdout);
                }
            });
            bot->SetStallObserver([&runLog, &cmd](double time, furrow::autoplay::StallKind kind,
                                                  const furrow::autoplay::Goal& goal) {
                const std::string line = runLog.Stall(time, furrow::autoplay::StallName(kind), goal);
                if (cmd.progress) {
                    std::printf("%s\n", line.c_str());
                    std::fflush(stdout);
                }
            });
            // The bot acts only through this hook, which hands it the input system and the current
            // game time.
            session.Input().SetFeeder([&bot](furrow::InputSystem& in) { bot->Feed(in, furrow::Time::GameTimeAsDouble()); });
        }
        // The feeder must not outlive the bot it calls.
        struct FeederReset {
            furrow::InputSystem& input;
            // Locals are destroyed in reverse order, so this runs before the bot goes, on the
            // early returns and on exceptions as well as at the normal end.
            ~FeederReset() { input.SetFeeder(nullptr); }
        } feederReset{session.Input()};
        // The milestone table of a bot's run comes from the report too.
        std::unique_ptr<furrow::RunReport> report;
        // Under --autoplay with --progress the report is built even without --report; it is then
        // used for its table and not written to a file.
        if (!cmd.report.empty() || (bot && cmd.progress)) report = std::make_unique<furrow::RunReport>(session);
        long frame = 0;
        double nextProgress = 1.0;
        double nextTrace = cmd.traceEvery;
        TraceFile trace;
        std::string error;
        // Opened before the first frame, so that a bad path ends the program at once and not after
        // a long run.
        if (!cmd.trace.empty() && !trace.Open(cmd.trace, error)) {
            PrintError("the trace: " + error);
            return 1;
        }
        // The limit is tested before the frame, so --frames 1 runs exactly one.
        while ((maxFrames < 0 || frame < maxFrames) && !interrupted && !engine.QuitRequested()) {
            float dt = static_cast<float>(fixedFrame);
            if (window) {
                // A false result ends the loop without another frame, but the work after the loop
                // is still done.
                if (!window->PumpEvents(events)) break;
                auto now = Clock::now();
                // The step is the real time since the last frame; the first one counts from where
                // last was set, above the setup of the bot and report.
                dt = std::chrono::duration<float>(now - last).count();
                last = now;
            }
            engine.Frame(dt);
            ++frame;
            if (report) report->AfterFrame();
            // A minute of farming and selling on after the last purchase, then the run is done.
            if (cmd.untilDone && bot && bot->DoneSince() && engine.Clock().time >= *bot->DoneSince() + 60.0) break;
            if (window) {
                window->Present();
                if (secondsLimit > 0 && engine.Clock().unscaledTime >= secondsLimit) break;
                // Pace to the target frame rate; the GPU swap does not (vsync is off).
                pacer.Wait(engine.TargetFrameRate() > 0 ? engine.TargetFrameRate() : 60);
            }
            // The added 1e-9 lets a time that rounding left a hair short of a due moment count as
            // due, so that its line does not slip to the next frame.
            const double now = engine.Clock().unscaledTime + 1e-9;
            if (trace.IsOpen() && now >= nextTrace) {
                // Stepping from the due time, not from now, keeps the lines from drifting: an
                // interval of 2.5 is due at 2.5, 5 and 7.5. At most one line is written per frame,
                // however short the interval.
                nextTrace += cmd.traceEvery;
                if (!trace.WriteLine(session.DumpState(-1), error)) {
                    PrintError("the trace: " + error);
                    return 1;
                }
            }
            // A bot's run prints its lines from the observers instead.
            if (cmd.progress && !bot && now >= nextProgress) {
                nextProgress += 1.0;
                // A negative fill prints as "-". Otherwise the first five characters are kept, so
                // 0.5, which to_string gives as "0.500000", shows as 0.500.
                float bar = session.LoadingBarFill();
                std::printf("frame %ld  time %.2fs  scene %s  bar %s\n", frame, engine.Clock().time,
                            engine.GetWorld().ActiveScene()->Name().c_str(),
                            bar < 0 ? "-" : std::to_string(bar).substr(0, 5).c_str());
                std::fflush(stdout);
            }
        }
        // Tested before the output steps below, so a failed run ends with 1 and writes no
        // screenshot, state dump or report.
        if (!engine.Failure().empty()) {
            PrintError(engine.Failure());
            return 1;
        }
        // Committing can fail even when each line was written, so the result is checked here as
        // well.
        if (!trace.Close(error)) {
            PrintError("the trace: " + error);
            return 1;
        }
        if (!cmd.screenshot.empty()) {
            if (!session.Screenshot(cmd.screenshot, error, cmd.overview)) {
                PrintError("the screenshot: " + error);
                return 1;
            }
        }
        std::string sceneName = engine.GetWorld().ActiveScene()->Name();
        if (!cmd.dumpState.empty()) session.WriteState(cmd.dumpState);
        if (report) {
            report->Finish();
            // Only a seed given on the command line is recorded, not one the bot drew for itself.
            if (cmd.seed) report->SetCount("seed", *cmd.seed);
            if (bot) {
                if (bot->DoneSince()) report->AddMilestone(*bot->DoneSince(), "autoplay", "all bought");
                report->SetCount("timesStuck", bot->TimesStuck());
                report->SetCount("stalls", bot->Stalls());
            }
            if (!cmd.report.empty() && !report->Write(cmd.report, error)) {
                PrintError("the report: " + error);
                return 1;
            }
        }
        // The report is used here without a test because these same two conditions made sure above
        // that it was created.
        if (cmd.progress && bot) {
            // Measured from just before the bot was set up, so it leaves out the time spent
            // loading the session.
            const double wall = std::chrono::duration<double>(Clock::now() - started).count();
            std::printf("%s\n", runLog.Summary(frame, wall, bot->TimesStuck()).c_str());
            std::printf("%s", report->MilestoneTable().c_str());
        } else if (cmd.progress)
            std::printf("furrow: %ld frames, %.2f s of game time, ended in scene '%s'\n", frame,
                        engine.Clock().time, sceneName.c_str());
    } catch (const furrow::TimelineError& e) {
        // A bad input timeline ends with 2, the code for a bad command line, while the other
        // errors give 1. Handlers are tried in order, so the specific types must stand before
        // std::exception.
        PrintError(e.what());
        return 2;
    } catch (const furrow::ContentError& e) {
        PrintError(e.what());
        return 1;
    } catch (const std::exception& e) {
        PrintError(e.what());
        return 1;
    }
    // A run ended by a signal or by closing the window also arrives here and counts as a success.
    return 0;
}
