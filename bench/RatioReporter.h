#pragma once
// The usual table, then each benchmark's time per iteration beside its
// baseline's from the same run, one line each:
//   BM_SelectOutput      21.189 ms     1.21x BM_FullRepaint
// A benchmark goes by its function and arguments ("BM_KneeDragStep/case:0"),
// without the run's settings that the table appends.

#include <benchmark/benchmark.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

class CRatioReporter : public benchmark::ConsoleReporter {
public:
    struct Baselines {
        // The baseline's name for a benchmark's, empty for none.
        std::function<std::string(const std::string& name)> baselineOf{};
        // Processor time, which a busy machine disturbs least; else wall time.
        bool bCpuTime = false;
    };

    // Every benchmark beside one of them, that one included.
    static Baselines Beside(const std::string& baseline, bool bCpuTime = false);

    explicit CRatioReporter(Baselines baselines);

    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

private:
    Baselines m_baselines;
    std::vector<std::string> m_names;  // in the order they ran
    std::map<std::string, double> m_seconds;
};
