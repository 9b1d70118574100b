// The balance report (--report): the seeded bot's run, its milestones, and the two sums that
// say no cash or produce appeared or vanished unaccounted.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "scenario/RunReportFile.h"
#include "scenario/ScenarioFiles.h"

namespace {

namespace fs = std::filesystem;
using furrow::testing::ReadFile;
using furrow::testing::RunReportFile;

class RunReportTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("furrow-report-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    int Furrow(const std::string& args, const std::string& save) {
        const std::string cmd = std::string(FURROW_BINARY) + " --headless --save-dir " +
                                (dir / save).string() + " " + args + " >" +
                                (dir / "out.txt").string() + " 2>" + (dir / "err.txt").string();
        const int status = std::system(cmd.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    fs::path dir;
};

TEST_F(RunReportTest, ASeededRunGivesTheSameReportTwiceWithBothSumsHoldingAndItsMilestonesInOrder) {
    const std::string args = "--autoplay --seed 1 --seconds 120 --reset --report ";
    ASSERT_EQ(Furrow(args + (dir / "a.json").string(), "a"), 0) << ReadFile(dir / "err.txt");
    ASSERT_EQ(Furrow(args + (dir / "b.json").string(), "b"), 0) << ReadFile(dir / "err.txt");
    EXPECT_EQ(ReadFile(dir / "a.json"), ReadFile(dir / "b.json"));

    const RunReportFile report = RunReportFile::Read(dir / "a.json");
    ASSERT_TRUE(report.Valid());
    EXPECT_TRUE(report.CashHolds()) << report.SumText("cash");
    EXPECT_TRUE(report.ProduceHolds()) << report.SumText("produce");
    // Something moved both ways: sums of nothing would hold as well.
    EXPECT_GT(report.doc["produce"]["harvested"].get<int>(), 0);
    EXPECT_GT(report.doc["produce"]["sold"].get<int>(), 0);
    EXPECT_GT(report.doc["cash"]["earned"].get<int>(), 0);
    EXPECT_EQ(report.doc["run"]["seed"], 1);

    const std::optional<double> sale = report.Time("sale", "first");
    ASSERT_TRUE(sale);
    EXPECT_GT(*sale, 4.0);
    // The wheat pad, paid from the starting cash before anything is sold, raises the level; the
    // sell station was there from the start.
    const std::optional<double> wheat = report.Time("unlock", "farm_wheat");
    ASSERT_TRUE(wheat);
    EXPECT_LT(*wheat, *sale);
    EXPECT_EQ(report.Time("level", "2"), wheat);
    EXPECT_FALSE(report.Time("station", "SellStation"));
    for (size_t i = 1; i < report.milestones.size(); ++i)
        EXPECT_LE(report.milestones[i - 1].time, report.milestones[i].time);
    // A sample every game second from the level's first frame to the end.
    const auto& series = report.doc["series"];
    ASSERT_GT(series["time"].size(), 110u);
    EXPECT_EQ(series["cash"].size(), series["time"].size());
    EXPECT_EQ(series["carried"].size(), series["time"].size());
    EXPECT_NEAR(series["time"].back().get<double>(), 120.0, 0.05);
}

TEST_F(RunReportTest, ASecondRunOnTheSameSaveStartsFromWhatTheFirstLeftAndCountsNothingTwice) {
    ASSERT_EQ(
        Furrow("--autoplay --seed 2 --seconds 90 --reset --report " + (dir / "first.json").string(),
               "s"),
        0)
        << ReadFile(dir / "err.txt");
    // The second run, without the bot: nobody plays, nothing flows.
    ASSERT_EQ(Furrow("--seconds 6 --report " + (dir / "second.json").string(), "s"), 0)
        << ReadFile(dir / "err.txt");
    const RunReportFile first = RunReportFile::Read(dir / "first.json");
    const RunReportFile second = RunReportFile::Read(dir / "second.json");
    ASSERT_TRUE(first.Valid() && second.Valid());
    EXPECT_EQ(second.doc["cash"]["start"], first.doc["cash"]["held"]);
    EXPECT_EQ(second.doc["produce"]["start"],
              first.doc["produce"]["held"].get<int>() +
                  first.doc["produce"]["inCartsAndSilo"].get<int>());
    EXPECT_TRUE(second.CashHolds()) << second.SumText("cash");
    EXPECT_TRUE(second.ProduceHolds()) << second.SumText("produce");
    // What the save already holds is no milestone of this run.
    EXPECT_TRUE(second.milestones.empty())
        << second.milestones.front().kind << " " << second.milestones.front().name;
    EXPECT_FALSE(second.doc["run"].contains("seed"));
}

TEST_F(RunReportTest, AReportThatCannotBeWrittenFailsTheRunWithOneLine) {
    EXPECT_EQ(Furrow("--frames 3 --reset --report " + (dir / "missing" / "r.json").string(), "s"),
              1);
    EXPECT_NE(ReadFile(dir / "err.txt").find("the report"), std::string::npos)
        << ReadFile(dir / "err.txt");
}

}  // namespace
