#pragma once

#include <string>
#include <vector>

namespace velaqua {

enum class Severity { info, warning, error };

struct Diagnostic {
    Severity severity = Severity::info;
    std::string text;
};

/// Where the reports of finished operations go: the desktop program shows them in a
/// dialog, the command line prints them.
class DiagnosticSink {
public:
    virtual ~DiagnosticSink() = default;
    virtual void report(const std::string& operation, const std::vector<Diagnostic>& items) = 0;
};

/// Prints reports on standard error; the default when nobody installed a sink.
class StderrSink final : public DiagnosticSink {
public:
    void report(const std::string& operation, const std::vector<Diagnostic>& items) override;
};

/// Collects what one operation (a calculation pass, a file read) has to say, so that the
/// user gets one report listing every cell concerned instead of one box per cell.
class Diagnostics {
public:
    void info(std::string text) { add(Severity::info, std::move(text)); }
    void warning(std::string text) { add(Severity::warning, std::move(text)); }
    void error(std::string text) { add(Severity::error, std::move(text)); }
    void add(Severity severity, std::string text);

    [[nodiscard]] bool empty() const { return items_.empty(); }
    [[nodiscard]] bool has_errors() const;
    [[nodiscard]] const std::vector<Diagnostic>& items() const { return items_; }
    [[nodiscard]] std::string joined() const;

    /// Hands the collected items to the sink as one report and forgets them.
    void flush(DiagnosticSink& sink, const std::string& operation);

private:
    std::vector<Diagnostic> items_;
};

/// Makes a collector the current one for the low-level routines (number reading) that have
/// no collector parameter; scopes nest and restore the previous collector when they end.
class DiagnosticScope {
public:
    explicit DiagnosticScope(Diagnostics& collector);
    ~DiagnosticScope();
    DiagnosticScope(const DiagnosticScope&) = delete;
    DiagnosticScope& operator=(const DiagnosticScope&) = delete;

private:
    Diagnostics* previous_;
};

/// Reports to the current scope, or straight to standard error outside any scope.
void report_diagnostic(Severity severity, std::string text);

/// The sink that operations without an explicit sink report to (standard error by default).
DiagnosticSink& default_sink();
void set_default_sink(DiagnosticSink* sink);

} // namespace velaqua
