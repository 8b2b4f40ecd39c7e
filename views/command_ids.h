// The commands of the main window, in the order of their buttons; the button bar and the
// accelerator table send them to the frame as WM_COMMAND.
#pragma once

namespace views::command_ids {

constexpr int kStart = 40001;
constexpr int kGraph = 40002;
constexpr int kData = 40003;
constexpr int kMiscInfo = 40004;
constexpr int kSlackSpace = 40005;
constexpr int kAbout = 40006;
constexpr int kExit = 40007;
constexpr int kStatistics = 40008;

}  // namespace views::command_ids
