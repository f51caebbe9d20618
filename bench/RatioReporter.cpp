/*
 * Extends the library's console reporter to add a ratio section. ReportRuns passes each batch to
 * the usual table and also records, for every successful iteration run, its mean seconds per
 * iteration, keyed by function name and arguments. Finalize then prints one line per recorded
 * name, in the order first seen, comparing that time with its baseline's. A benchmark whose
 * baseline did not run, or has a zero time, gets no line.
 */
#include "bench/RatioReporter.h"

#include <cstdio>
#include <ostream>
#include <unistd.h>

CRatioReporter::Baselines CRatioReporter::Beside(const std::string& baseline, bool bCpuTime)
{
    // The lambda captures the baseline name by value, so every name maps to that one baseline; the
    // baseline itself prints as 1.00x.
    return {[baseline](const std::string&) { return baseline; }, bCpuTime};
}

// Coloured as the library's own table, only on a terminal.
CRatioReporter::CRatioReporter(Baselines baselines)
    : ConsoleReporter(::isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular), m_baselines(std::move(baselines))
{
}

void CRatioReporter::ReportRuns(const std::vector<Run>& runs)
{
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        // Aggregate rows such as means and medians, failed runs and runs with no iterations are
        // left out of the ratios.
        if (run.run_type != Run::RT_Iteration || run.error_occurred || run.iterations <= 0)
            continue;
        std::string name = run.run_name.function_name;
        if (!run.run_name.args.empty())
            name += "/" + run.run_name.args;
        // A name seen again keeps its first place in m_names, but its time is overwritten by the
        // later run.
        if (!m_seconds.count(name))
            m_names.push_back(name);
        const double seconds = m_baselines.bCpuTime ? run.cpu_accumulated_time : run.real_accumulated_time;
        m_seconds[name] = seconds / static_cast<double>(run.iterations);
    }
}

void CRatioReporter::Finalize()
{
    ConsoleReporter::Finalize();
    if (!m_baselines.baselineOf)
        return;
    for (const std::string& name : m_names) {
        const auto base = m_seconds.find(m_baselines.baselineOf(name));
        if (base == m_seconds.end() || base->second <= 0)
            continue;
        const double seconds = m_seconds[name];
        // Below a millisecond the time prints in microseconds: 0.0005 s shows as 500.000 us and
        // 0.021 s as 21.000 ms.
        const bool bMicro = seconds < 1e-3;
        char line[256];
        std::snprintf(line, sizeof line, "%-34s %9.3f %s  %7.2fx %s\n", name.c_str(), seconds * (bMicro ? 1e6 : 1e3),
                      bMicro ? "us" : "ms", seconds / base->second, base->first.c_str());
        GetOutputStream() << line;
    }
    GetOutputStream().flush();
}
