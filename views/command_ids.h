// The commands of the main window, in the order of their buttons; the button bar and the
// accelerator table send them to the frame as WM_COMMAND.
#pragma once

namespace views::command_ids {

constexpr int Start = 40001;
constexpr int Graph = 40002;
constexpr int Data = 40003;
constexpr int MiscInfo = 40004;
constexpr int SlackSpace = 40005;
constexpr int About = 40006;
constexpr int Exit = 40007;
constexpr int Statistics = 40008;

}  // namespace views::command_ids
