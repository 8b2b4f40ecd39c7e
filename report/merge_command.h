// sizorama-report merge [--format text|json] [--json] [--human] FILE.json...: one report of the
// union of surveys that --format json wrote.
#pragma once

namespace report {

// `argv[0]` is "merge". Exit status: 0 when the merged report was written, 1 when it could not
// be written, 2 for a bad command line or a file that cannot be merged (one line on standard
// error; nothing is written then).
int RunMerge(int argc, char** argv);

}  // namespace report
