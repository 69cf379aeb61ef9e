// The row loop of the calculation pass. Rows are independent, so a large table is cut into
// blocks that several threads take in turn, each with a runner of its own (its own working
// state and formatting memory) writing only the cells of its rows. The thread that called the
// pass takes blocks too and reports the progress between them.
#include "chem/pass_runner.hpp"
#include "table/text_fields.hpp"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <mutex>
#include <numeric>
#include <thread>

namespace velaqua::detail {

namespace {

/// Below this many rows a pass is over before threads would have started.
constexpr int rows_for_threads = 2 * SharedRows::block;

} // namespace

SharedRows::SharedRows(int n)
    : balance(static_cast<std::size_t>(n), std::numeric_limits<double>::quiet_NaN()),
      cc(static_cast<std::size_t>(n), std::numeric_limits<double>::quiet_NaN()) {}

void PassRunner::note_balance(double balance) {
    if (shared_ != nullptr) {
        shared_->balance[static_cast<std::size_t>(row_ - 1)] = balance;
        return;
    }
    summary_.balance_sum += balance;
    summary_.balance_min = std::min(summary_.balance_min, balance);
    summary_.balance_max = std::max(summary_.balance_max, balance);
}

void PassRunner::note_cc(double cc) {
    if (shared_ != nullptr) {
        shared_->cc[static_cast<std::size_t>(row_ - 1)] = cc;
        return;
    }
    summary_.cc_sum += cc;
    ++summary_.cc_count;
    summary_.cc_min = std::min(summary_.cc_min, cc);
    summary_.cc_max = std::max(summary_.cc_max, cc);
}

void PassRunner::finish_row(int row) {
    if (ph_ < 0 || ph_ > 14) {
        summary_.lignes_ph_errone.push_back(row);
        ph_texts_.push_back(ote_espaces(table_.cell(row, col_.ph)));
    }
}

int PassRunner::thread_count() const {
    // The BCa noise is one sequence down the rows, and the speciation engine keeps the
    // state of its last analysis: both run on one thread.
    if (options_.correction_bca || association() || table_.analysis_count() < rows_for_threads) {
        return 1;
    }
    const int processors = static_cast<int>(std::max(1U, std::thread::hardware_concurrency()));
    return options_.threads > 0 ? options_.threads : processors;
}

void PassRunner::run_rows(const ProgressCallback& progress, const std::atomic<bool>* cancel) {
    if (const int threads = thread_count(); threads > 1) {
        run_rows_in_parallel(threads, progress, cancel);
        return;
    }
    const int n = table_.analysis_count();
    for (int r = 1; r <= n; ++r) {
        if (progress && (r == 1 || r == n || r % 20 == 0)) {
            progress(r, n);
        }
        row_ = r;
        calculer_ligne(r);
        finish_row(r);
        summary_.rows_done = r;
        if (cancel != nullptr && cancel->load()) {
            summary_.aborted = true;
            break;
        }
    }
}

void PassRunner::run_rows_in_parallel(int threads, const ProgressCallback& progress,
                                      const std::atomic<bool>* cancel) {
    const int n = table_.analysis_count();
    SharedRows shared(n);
    // The helpers are copies made once the columns are found: they share the factor sink
    // and write only the cells of the rows they take.
    std::vector<PassRunner> helpers(static_cast<std::size_t>(threads - 1), *this);
    for (PassRunner& helper : helpers) {
        helper.shared_ = &shared;
    }
    shared_ = &shared;
    if (progress) {
        progress(1, n);
    }
    std::mutex failure_lock;
    std::exception_ptr failure;
    std::vector<std::thread> pool;
    pool.reserve(helpers.size());
    for (PassRunner& helper : helpers) {
        pool.emplace_back([&helper, &shared, cancel, &failure_lock, &failure] {
            try {
                helper.take_blocks(shared, nullptr, cancel);
            } catch (...) {
                // The other threads stop at their next block; the caller gets the error.
                shared.cancelled = true;
                const std::lock_guard lock(failure_lock);
                failure = std::current_exception();
            }
        });
    }
    try {
        take_blocks(shared, progress ? &progress : nullptr, cancel);
    } catch (...) {
        shared.cancelled = true;
        const std::lock_guard lock(failure_lock);
        failure = std::current_exception();
    }
    for (std::thread& thread : pool) {
        thread.join();
    }
    shared_ = nullptr;
    if (failure) {
        std::rethrow_exception(failure);
    }
    gather(shared, helpers);
    if (progress && !summary_.aborted) {
        progress(n, n);
    }
}

void PassRunner::take_blocks(SharedRows& shared, const ProgressCallback* progress,
                             const std::atomic<bool>* cancel) {
    const int n = table_.analysis_count();
    while (true) {
        // A block once taken is finished, and blocks are taken in order: the rows done are
        // always the first ones, as on one thread.
        if (shared.cancelled || (cancel != nullptr && cancel->load())) {
            shared.cancelled = true;
            return;
        }
        const int first = shared.next_block.fetch_add(1) * SharedRows::block + 1;
        if (first > n) {
            return;
        }
        const int last = std::min(n, first + SharedRows::block - 1);
        for (int r = first; r <= last; ++r) {
            row_ = r;
            calculer_ligne(r);
            finish_row(r);
        }
        const int done = shared.rows_done.fetch_add(last - first + 1) + (last - first + 1);
        if (progress != nullptr && done < n) {
            (*progress)(done, n);
        }
    }
}

void PassRunner::gather(const SharedRows& shared, std::vector<PassRunner>& helpers) {
    const int n = table_.analysis_count();
    summary_.rows_done = shared.rows_done;
    summary_.aborted = shared.cancelled && summary_.rows_done < n;
    for (std::size_t k = 0; k < shared.balance.size(); ++k) {
        if (!std::isnan(shared.balance[k])) {
            note_balance(shared.balance[k]);
        }
        if (!std::isnan(shared.cc[k])) {
            note_cc(shared.cc[k]);
        }
    }
    // The wrong pH reports and the cells left without a value, in row order.
    std::vector<std::pair<int, std::string>> wrong_ph;
    auto take_ph = [&wrong_ph](PassRunner& runner) {
        for (std::size_t k = 0; k < runner.ph_texts_.size(); ++k) {
            wrong_ph.emplace_back(runner.summary_.lignes_ph_errone[k],
                                  std::move(runner.ph_texts_[k]));
        }
    };
    take_ph(*this);
    for (PassRunner& helper : helpers) {
        take_ph(helper);
        out_of_domain_.merge(helper.out_of_domain_);
    }
    std::sort(wrong_ph.begin(), wrong_ph.end());
    summary_.lignes_ph_errone.clear();
    ph_texts_.clear();
    for (auto& [row, text] : wrong_ph) {
        summary_.lignes_ph_errone.push_back(row);
        ph_texts_.push_back(std::move(text));
    }
}

} // namespace velaqua::detail
