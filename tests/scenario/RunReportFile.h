#pragma once
// Reads the balance report a run writes with --report, for the tests that hold a run to its
// milestones and sums.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "scenario/ScenarioFiles.h"

namespace furrow::testing {

struct RunReportFile {
    struct Milestone {
        double time;
        std::string kind, name;
    };

    nlohmann::json doc;
    std::vector<Milestone> milestones;

    // An empty report (no doc) when the file is missing or is no JSON.
    static RunReportFile Read(const std::filesystem::path& file) {
        RunReportFile r;
        r.doc = nlohmann::json::parse(ReadFile(file), nullptr, false);
        if (r.doc.is_discarded() || !r.doc.is_object()) {
            r.doc = nullptr;
            return r;
        }
        for (const auto& m : r.doc.value("milestones", nlohmann::json::array()))
            r.milestones.push_back({m["time"].get<double>(), m["kind"].get<std::string>(),
                                    m["name"].get<std::string>()});
        return r;
    }

    bool Valid() const { return doc.is_object(); }
    // When the milestone first came, if it did.
    std::optional<double> Time(const std::string& kind, const std::string& name) const {
        for (const Milestone& m : milestones)
            if (m.kind == kind && m.name == name) return m.time;
        return std::nullopt;
    }
    // Every milestone of a kind ("unlock", "worker", "picker", "upgrade", "level", "tutorial",
    // "sale"), in time order.
    std::vector<Milestone> Of(const std::string& kind) const {
        std::vector<Milestone> out;
        for (const Milestone& m : milestones)
            if (m.kind == kind) out.push_back(m);
        return out;
    }
    // Both conservation sums: what came in equals where it went.
    bool CashHolds() const { return Sum("cash"); }
    bool ProduceHolds() const { return Sum("produce"); }
    // The sum written out, for a failure message.
    std::string SumText(const char* member) const {
        return Valid() ? doc[member]["sum"].value("text", std::string()) : std::string("no report");
    }

private:
    bool Sum(const char* member) const {
        if (!Valid()) return false;
        const nlohmann::json& sum = doc[member]["sum"];
        return sum["in"].get<long long>() == sum["out"].get<long long>() &&
               sum["holds"].get<bool>();
    }
};

}  // namespace furrow::testing
