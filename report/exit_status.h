#pragma once

// The exit statuses of the report tools, one table for sizorama-report and sizorama-report-mpi,
// as their manual pages list them.
namespace report::exit_status {

constexpr int kComplete = 0;
constexpr int kFailed = 1;      // the report could not be written
constexpr int kUnreadable = 1;  // as du and find report a folder they could not read
constexpr int kUsage = 2;
constexpr int kIncomplete = 3;  // memory or descriptors ran out: figures short
constexpr int kInterrupted = 130;  // 128 + SIGINT, as shells report it

}  // namespace report::exit_status
