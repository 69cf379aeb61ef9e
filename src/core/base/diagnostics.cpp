#include "base/diagnostics.hpp"

#include <algorithm>
#include <iostream>

namespace velaqua {

namespace {
thread_local Diagnostics* current_collector = nullptr;
DiagnosticSink* installed_sink = nullptr;

const char* severity_word(Severity severity) {
    switch (severity) {
    case Severity::info:
        return "note";
    case Severity::warning:
        return "warning";
    case Severity::error:
        return "error";
    }
    return "note";
}
} // namespace

void StderrSink::report(const std::string& operation, const std::vector<Diagnostic>& items) {
    for (const auto& item : items) {
        std::cerr << "velaqua: " << operation << ": " << severity_word(item.severity) << ": "
                  << item.text << '\n';
    }
}

void Diagnostics::add(Severity severity, std::string text) {
    items_.push_back({severity, std::move(text)});
}

bool Diagnostics::has_errors() const {
    return std::any_of(items_.begin(), items_.end(),
                       [](const Diagnostic& d) { return d.severity == Severity::error; });
}

std::string Diagnostics::joined() const {
    std::string all;
    for (const auto& item : items_) {
        if (!all.empty()) {
            all += '\n';
        }
        all += item.text;
    }
    return all;
}

void Diagnostics::flush(DiagnosticSink& sink, const std::string& operation) {
    if (!items_.empty()) {
        sink.report(operation, items_);
    }
    items_.clear();
}

DiagnosticScope::DiagnosticScope(Diagnostics& collector) : previous_(current_collector) {
    current_collector = &collector;
}

DiagnosticScope::~DiagnosticScope() {
    current_collector = previous_;
}

void report_diagnostic(Severity severity, std::string text) {
    if (current_collector != nullptr) {
        current_collector->add(severity, std::move(text));
        return;
    }
    default_sink().report("velaqua", {{severity, std::move(text)}});
}

DiagnosticSink& default_sink() {
    static StderrSink stderr_sink;
    return installed_sink != nullptr ? *installed_sink : stderr_sink;
}

void set_default_sink(DiagnosticSink* sink) {
    installed_sink = sink;
}

} // namespace velaqua
