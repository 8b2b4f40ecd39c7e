/*
 * Parses a token list by recursive descent into the resources of a Script: icons, accelerator
 * tables, dialogs and one version block. Parse calls ParseResource until the End token; that reads
 * a name, looks at the type keyword and hands over to one method per resource type. Methods answer
 * false on failure, after recording the first error in error_, and callers pass the false straight
 * up. Expressions yield a StyleValue with bits to set and bits to clear, so that NOT can remove a
 * default. A resource is added to the Script after it has parsed completely.
 */
#include "tools/rc/parser.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>

#include "tools/rc/constants.h"
#include "tools/rc/icon_file.h"

namespace rc {
namespace {

namespace fs = std::filesystem;

// Read from the constants table by name, so the compiler's defaults and the values a script can
// write cannot drift apart.
constexpr uint32_t WS_POPUP = KnownConstant("WS_POPUP");
constexpr uint32_t WS_CHILD = KnownConstant("WS_CHILD");
constexpr uint32_t WS_VISIBLE = KnownConstant("WS_VISIBLE");
constexpr uint32_t WS_CAPTION = KnownConstant("WS_CAPTION");
constexpr uint32_t WS_BORDER = KnownConstant("WS_BORDER");
constexpr uint32_t WS_SYSMENU = KnownConstant("WS_SYSMENU");
constexpr uint32_t WS_GROUP = KnownConstant("WS_GROUP");
constexpr uint32_t WS_TABSTOP = KnownConstant("WS_TABSTOP");
constexpr uint32_t DS_SETFONT = KnownConstant("DS_SETFONT");

// A dialog without a STYLE statement gets this style, as resource compilers give it.
constexpr uint32_t kDefaultDialogStyle = WS_POPUP | WS_BORDER | WS_SYSMENU;
// Every control starts from this; NOT WS_VISIBLE and the like remove from it.
constexpr uint32_t kControlBase = WS_CHILD | WS_VISIBLE;

// Flag bits of one accelerator entry. The script's options set the first five; ParseAccelerators
// adds kEndMark to a table's last entry.
constexpr uint8_t kVirtKey = 0x01;
constexpr uint8_t kNoInvert = 0x02;
constexpr uint8_t kShift = 0x04;
constexpr uint8_t kControl = 0x08;
constexpr uint8_t kAlt = 0x10;
constexpr uint8_t kEndMark = 0x80;

// A control statement other than CONTROL: the class it makes and the style it starts from.
struct ControlStatement {
  const char* keyword;
  const char* className;
  uint32_t defaultStyle;
  // Type bits of the default that an explicit style naming another type replaces
  // (a combo box is CBS_SIMPLE unless the script says CBS_DROPDOWN or CBS_DROPDOWNLIST).
  uint32_t typeMask;
  // Says whether the statement begins with a quoted text and a comma. EDITTEXT, COMBOBOX, LISTBOX
  // and SCROLLBAR begin with the control id instead.
  bool hasText;
};

// ParseControl searches this table by keyword, and kControlBase is added there, not here. CTEXT
// thus starts from 0x50000000 | 0x00020000 | 0x1 = 0x50020001.
constexpr ControlStatement kControlStatements[] = {
    {"LTEXT", "STATIC", KnownConstant("SS_LEFT") | WS_GROUP, 0, true},
    {"RTEXT", "STATIC", KnownConstant("SS_RIGHT") | WS_GROUP, 0, true},
    {"CTEXT", "STATIC", KnownConstant("SS_CENTER") | WS_GROUP, 0, true},
    {"PUSHBUTTON", "BUTTON", KnownConstant("BS_PUSHBUTTON") | WS_TABSTOP, 0, true},
    {"DEFPUSHBUTTON", "BUTTON", KnownConstant("BS_DEFPUSHBUTTON") | WS_TABSTOP, 0, true},
    {"PUSHBOX", "BUTTON", KnownConstant("BS_PUSHBOX") | WS_TABSTOP, 0, true},
    {"CHECKBOX", "BUTTON", KnownConstant("BS_CHECKBOX") | WS_TABSTOP, 0, true},
    {"AUTOCHECKBOX", "BUTTON", KnownConstant("BS_AUTOCHECKBOX") | WS_TABSTOP, 0, true},
    {"STATE3", "BUTTON", KnownConstant("BS_3STATE") | WS_TABSTOP, 0, true},
    {"AUTO3STATE", "BUTTON", KnownConstant("BS_AUTO3STATE") | WS_TABSTOP, 0, true},
    {"RADIOBUTTON", "BUTTON", KnownConstant("BS_RADIOBUTTON"), 0, true},
    {"AUTORADIOBUTTON", "BUTTON", KnownConstant("BS_AUTORADIOBUTTON"), 0, true},
    {"GROUPBOX", "BUTTON", KnownConstant("BS_GROUPBOX"), 0, true},
    {"EDITTEXT", "EDIT", KnownConstant("ES_LEFT") | WS_BORDER | WS_TABSTOP, 0, false},
    {"COMBOBOX", "COMBOBOX", KnownConstant("CBS_SIMPLE") | WS_TABSTOP, 0x3, false},
    {"LISTBOX", "LISTBOX", KnownConstant("LBS_NOTIFY") | WS_BORDER, 0, false},
    {"SCROLLBAR", "SCROLLBAR", KnownConstant("SBS_HORZ"), 0, false},
};

// The classes a CONTROL statement may name without quotes, and the names they stand for.
constexpr const char* kPredefinedClasses[] = {"BUTTON", "EDIT", "STATIC", "LISTBOX", "SCROLLBAR", "COMBOBOX"};

// Works byte by byte. The cast keeps bytes above 127 from reaching toupper as negative values,
// which is undefined.
std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

bool IsMemoryOption(const Token& t) {
  for (const char* option : {"PRELOAD", "LOADONCALL", "FIXED", "MOVEABLE", "DISCARDABLE", "PURE", "IMPURE", "SHARED", "NONSHARED"}) {
    if (t.IsKeyword(option)) return true;
  }
  return false;
}

}  // namespace

Parser::Parser(const std::vector<Token>& tokens, std::string scriptDir, std::vector<std::string> searchDirs)
    : tokens_(tokens), scriptDir_(std::move(scriptDir)), searchDirs_(std::move(searchDirs)) {}

// Looking past the end answers the last token again, so callers need no bounds check. This relies
// on a list that is not empty and ends with an End token; without one, the loop in Parse would not
// see its end.
const Token& Parser::Peek(size_t ahead) const { return tokens_[std::min(pos_ + ahead, tokens_.size() - 1)]; }

// Stays on the last token once it is there, so repeated calls at the end are harmless. The
// reference points into the token list and not at the current position, which is why callers may
// go on using it after moving.
const Token& Parser::Next() {
  const Token& token = Peek();
  if (pos_ < tokens_.size() - 1) ++pos_;
  return token;
}

bool Parser::Fail(std::string expected) { return FailAt(Peek(), std::move(expected)); }

// Keeps the first error, which lies nearest the cause. It answers false so that callers can write
// "return Fail(...)".
bool Parser::FailAt(const Token& at, std::string expected) {
  if (!error_) error_ = Diagnostic{at.where, "expected " + expected + ", found " + at.Describe()};
  return false;
}

// Takes a complete message, for cases where the token found is not the trouble, such as an icon
// file that cannot be decoded.
bool Parser::FailWith(const Token& at, std::string message) {
  if (!error_) error_ = Diagnostic{at.where, std::move(message)};
  return false;
}

bool Parser::ExpectComma(const char* before) {
  if (!Peek().IsPunct(',')) return Fail(std::string("',' before ") + before);
  Next();
  return true;
}

bool Parser::ExpectBegin(const char* what) {
  if (!IsBegin(Peek())) return Fail(std::string("BEGIN or '{' to open ") + what);
  Next();
  return true;
}

std::optional<Diagnostic> Parser::Parse(Script& script) {
  while (Peek().kind != TokenKind::End) {
    // Whatever answers false must have recorded an error first. If error_ were still empty here,
    // the failure would look like success to the caller.
    if (!ParseResource(script)) return error_;
  }
  return std::nullopt;
}

// ---- Expressions -------------------------------------------------------------------------

bool Parser::StartsExpression(const Token& t) const {
  // Decides between a number and a name in ParseName. An identifier counts as an expression when
  // the constants table holds it.
  return t.kind == TokenKind::Number || t.IsPunct('(') || t.IsPunct('-') || t.IsPunct('~') || t.IsKeyword("NOT") ||
         (t.kind == TokenKind::Identifier && FindConstant(t.text));
}

// Precedence follows from the order of the calls, loosest first: | then &, then + and -, then NOT,
// ~ and unary minus, then numbers, constants and parentheses.
bool Parser::ParseExpression(StyleValue& value, const char* what) { return ParseOr(value, what); }

bool Parser::ParseOr(StyleValue& value, const char* what) {
  if (!ParseAnd(value, what)) return false;
  while (Peek().IsPunct('|')) {
    Next();
    StyleValue term;
    if (!ParseAnd(term, what)) return false;
    // The later term wins for each bit. WS_VISIBLE | NOT WS_VISIBLE ends with the bit cleared; in
    // the other order it ends with the bit set. A bit is never in both halves, because what a term
    // sets leaves cleared and what it clears leaves set.
    value.set = (value.set & ~term.cleared) | term.set;
    value.cleared = (value.cleared | term.cleared) & ~term.set;
  }
  return true;
}

bool Parser::ParseAnd(StyleValue& value, const char* what) {
  if (!ParseSum(value, what)) return false;
  while (Peek().IsPunct('&')) {
    Next();
    StyleValue term;
    if (!ParseSum(term, what)) return false;
    // A mask gives a plain number, so bits marked for clearing by NOT on either side are dropped.
    value = StyleValue{value.set & term.set, 0};
  }
  return true;
}

bool Parser::ParseSum(StyleValue& value, const char* what) {
  if (!ParseUnary(value, what)) return false;
  while (Peek().IsPunct('+') || Peek().IsPunct('-')) {
    bool plus = Next().IsPunct('+');
    StyleValue term;
    if (!ParseUnary(term, what)) return false;
    // Works from left to right, so 10 - 3 - 2 is 5. Results wrap at 32 bits, which is how negative
    // values are carried until ParseShort reads them as signed.
    value = StyleValue{plus ? value.set + term.set : value.set - term.set, 0};
  }
  return true;
}

bool Parser::ParseUnary(StyleValue& value, const char* what) {
  if (Peek().IsKeyword("NOT")) {
    Next();
    StyleValue operand;
    if (!ParseUnary(operand, what)) return false;
    // NOT sets nothing and records the operand's bits as ones to remove from the defaults. That
    // differs from ~, which sets all the other bits.
    value = StyleValue{0, operand.set};
    return true;
  }
  if (Peek().IsPunct('~') || Peek().IsPunct('-')) {
    bool complement = Next().IsPunct('~');
    StyleValue operand;
    if (!ParseUnary(operand, what)) return false;
    value = StyleValue{complement ? ~operand.set : 0u - operand.set, 0};
    return true;
  }
  return ParsePrimary(value, what);
}

bool Parser::ParsePrimary(StyleValue& value, const char* what) {
  const Token& token = Peek();
  if (token.kind == TokenKind::Number) {
    value = StyleValue{Next().number, 0};
    return true;
  }
  if (token.IsPunct('(')) {
    Next();
    // Passes the inner value through whole, so (NOT WS_VISIBLE) still clears its bit.
    if (!ParseExpression(value, what)) return false;
    if (!Peek().IsPunct(')')) return Fail("')' to close the parenthesis");
    Next();
    return true;
  }
  if (token.kind == TokenKind::Identifier) {
    if (std::optional<uint32_t> constant = FindConstant(token.text)) {
      Next();
      value = StyleValue{*constant, 0};
      return true;
    }
    // The name is not in the constants table. The message adds what would have been accepted here.
    return Fail(std::string(what) + " (a number or a known constant)");
  }
  return Fail(what);
}

bool Parser::ParseNumber(uint32_t& value, const char* what) {
  StyleValue result;
  if (!ParseExpression(result, what)) return false;
  // Keeps the set half alone, since there are no defaults to clear bits from. NOT x as a plain
  // number is therefore 0.
  value = result.set;
  return true;
}

bool Parser::ParseShort(int16_t& value, const char* what) {
  // Copied before parsing, so that a range error points at the start of the expression and not at
  // the token after it.
  const Token start = Peek();
  uint32_t raw;
  if (!ParseNumber(raw, what)) return false;
  // Reads the wrapped value as signed: -5 arrives as 0xFFFFFFFB and becomes -5 again. 40000 is
  // refused, as the range ends at 32767.
  auto number = static_cast<int32_t>(raw);
  if (number < std::numeric_limits<int16_t>::min() || number > std::numeric_limits<int16_t>::max()) {
    return FailAt(start, std::string(what) + " that fits 16 bits");
  }
  value = static_cast<int16_t>(number);
  return true;
}

bool Parser::ParseWord(uint16_t& value, const char* what) {
  const Token start = Peek();
  uint32_t raw;
  if (!ParseNumber(raw, what)) return false;
  // Negative numbers fail here too, since -1 arrives as 0xFFFFFFFF.
  if (raw > 0xFFFF) return FailAt(start, std::string(what) + " from 0 to 65535");
  value = static_cast<uint16_t>(raw);
  return true;
}

bool Parser::ParseString(std::string& text, const char* what) {
  if (Peek().kind != TokenKind::String) return Fail(what);
  text = Next().text;
  while (Peek().kind == TokenKind::String) text += Next().text;  // adjacent strings join, as in C
  return true;
}

// Names are stored in capitals, so the duplicate checks, which compare whole names, ignore case. A
// quoted "1" is a name, while a bare 1 is an id.
bool Parser::ParseName(Name& name, const char* what) {
  const Token& token = Peek();
  if (token.kind == TokenKind::String) {
    name = Name{true, 0, Upper(Next().text)};
    return true;
  }
  // A known constant is left for ParseWord below, so that an identifier from the table gives a
  // numeric id.
  if (token.kind == TokenKind::Identifier && !StartsExpression(token)) {
    name = Name{true, 0, Upper(Next().text)};
    return true;
  }
  uint16_t id;
  if (!ParseWord(id, what)) return false;
  name = Name{false, id, ""};
  return true;
}

void Parser::SkipMemoryOptions() {
  while (IsMemoryOption(Peek())) Next();
}

bool Parser::SkipIgnoredStatement() {
  // LANGUAGE language, sublanguage; VERSION n; CHARACTERISTICS n: they change nothing here.
  bool language = Peek().IsKeyword("LANGUAGE");
  Next();
  uint32_t ignored;
  // The numbers are parsed although nobody uses them, so that the position ends up behind the
  // statement and mistakes in it are still reported.
  if (!ParseNumber(ignored, language ? "a language number" : "a number")) return false;
  if (language) {
    if (!ExpectComma("the sublanguage")) return false;
    if (!ParseNumber(ignored, "a sublanguage number")) return false;
  }
  return true;
}

// ---- Resources ---------------------------------------------------------------------------

bool Parser::ParseResource(Script& script) {
  // Tested before the name, because ParseName would take the word LANGUAGE as the name of a
  // resource.
  if (Peek().IsKeyword("LANGUAGE")) return SkipIgnoredStatement();
  Name name;
  if (!ParseName(name, "a resource id or name")) return false;
  const Token& type = Peek();
  if (type.IsKeyword("ICON")) {
    Next();
    return ParseIcon(name, script);
  }
  if (type.IsKeyword("ACCELERATORS")) {
    Next();
    return ParseAccelerators(name, script);
  }
  if (type.IsKeyword("DIALOG") || type.IsKeyword("DIALOGEX")) {
    // Both keywords lead to the same method. The flag decides whether help ids and the longer FONT
    // form are allowed.
    bool extended = Next().IsKeyword("DIALOGEX");
    return ParseDialog(name, extended, script);
  }
  if (type.IsKeyword("VERSIONINFO")) {
    Next();
    return ParseVersionInfo(name, script);
  }
  return Fail("a resource type (ICON, ACCELERATORS, DIALOG, DIALOGEX or VERSIONINFO)");
}

bool Parser::ParseIcon(const Name& name, Script& script) {
  SkipMemoryOptions();
  const Token fileToken = Peek();  // errors about the file point at its name
  std::string file;
  if (!ParseString(file, "the icon's file name in quotes")) return false;
  // Compared after the file name is read, so that the error can point at it. The same name may
  // still be used for another type of resource.
  for (const Icon& icon : script.icons) {
    if (icon.name == name) return FailAt(fileToken, "one ICON " + name.Describe() + " (it is defined twice)");
  }
  // The script's own directory comes before the search directories, which keep their given order.
  // An absolute path is tried as it stands.
  std::vector<fs::path> candidates;
  if (fs::path(file).is_absolute()) {
    candidates.push_back(file);
  } else {
    candidates.push_back(fs::path(scriptDir_) / file);
    for (const std::string& dir : searchDirs_) candidates.push_back(fs::path(dir) / file);
  }
  for (const fs::path& candidate : candidates) {
    std::error_code ignored;
    // The error code overload does not throw, so a path that cannot be examined counts as absent
    // and the next one is tried.
    if (!fs::is_regular_file(candidate, ignored)) continue;
    std::ifstream in(candidate, std::ios::binary);
    std::vector<uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in && !in.eof()) break;
    Icon icon;
    icon.name = name;
    icon.width = kIconSide;
    icon.height = kIconSide;
    // The first file found decides. If it cannot be decoded the parse fails, even if a later
    // directory holds a good file with that name.
    if (std::optional<std::string> problem = DecodeIconFile(data, icon.argb)) {
      return FailWith(fileToken, *problem + " (\"" + file + "\")");
    }
    // Recorded as an absolute path without . or .. parts, and after decoding has succeeded.
    script.filesRead.push_back(fs::absolute(candidate).lexically_normal().string());
    script.icons.push_back(std::move(icon));
    return true;
  }
  return FailWith(fileToken, "expected an existing icon file, found \"" + file + "\"");
}

bool Parser::ParseAccelerators(const Name& name, Script& script) {
  SkipMemoryOptions();
  for (const AcceleratorTable& table : script.accelerators) {
    if (table.name == name) return Fail("one ACCELERATORS " + name.Describe() + " (it is defined twice)");
  }
  // These statements may stand between the type keyword and BEGIN. They are read and dropped.
  while (Peek().IsKeyword("LANGUAGE") || Peek().IsKeyword("VERSION") || Peek().IsKeyword("CHARACTERISTICS")) {
    if (!SkipIgnoredStatement()) return false;
  }
  if (!ExpectBegin("the accelerator table")) return false;
  AcceleratorTable table;
  table.name = name;
  while (!IsEnd(Peek())) {
    // Tested before ParseAccelerator, so that a missing END is reported as such and not as a bad
    // key.
    if (Peek().kind == TokenKind::End) return Fail("END to close the accelerator table");
    Accelerator entry;
    if (!ParseAccelerator(entry)) return false;
    table.entries.push_back(entry);
  }
  Next();
  // Marks where the table stops. It has to wait until END, since no entry knows it is the last. An
  // empty table gets no mark.
  if (!table.entries.empty()) table.entries.back().flags |= kEndMark;
  script.accelerators.push_back(std::move(table));
  return true;
}

bool Parser::ParseAccelerator(Accelerator& entry) {
  // event, command [, VIRTKEY | ASCII] [, NOINVERT] [, ALT] [, SHIFT] [, CONTROL]
  std::string keyText;
  uint32_t keyNumber = 0;
  bool keyIsText = Peek().kind == TokenKind::String;
  const Token keyToken = Peek();
  if (keyIsText) {
    keyText = Next().text;
    // A caret followed by one character stands for a control character. A caret alone has length 1
    // and is an ordinary key.
    bool control = keyText.size() == 2 && keyText[0] == '^';
    if (keyText.size() != 1 && !control) return FailAt(keyToken, "one character, or ^ and a letter, as the accelerator key");
  } else if (!ParseNumber(keyNumber, "the accelerator key (a character in quotes or a key code)")) {
    return false;
  }
  if (!ExpectComma("the accelerator's command id")) return false;
  uint16_t command;
  if (!ParseWord(command, "the accelerator's command id")) return false;
  bool ascii = false;
  uint8_t flags = 0;
  // Options may come in any order, and repeating one changes nothing. What they mean for the key
  // is worked out after the loop, because VIRTKEY may follow the others.
  while (AtComma()) {
    Next();
    const Token& option = Peek();
    if (option.IsKeyword("VIRTKEY")) flags |= kVirtKey;
    else if (option.IsKeyword("ASCII")) ascii = true;
    else if (option.IsKeyword("NOINVERT")) flags |= kNoInvert;
    else if (option.IsKeyword("ALT")) flags |= kAlt;
    else if (option.IsKeyword("SHIFT")) flags |= kShift;
    else if (option.IsKeyword("CONTROL")) flags |= kControl;
    else return Fail("an accelerator option (VIRTKEY, ASCII, NOINVERT, ALT, SHIFT or CONTROL)");
    Next();
  }
  if (ascii && (flags & kVirtKey)) return FailAt(keyToken, "either VIRTKEY or ASCII for one accelerator, not both");
  // The narrowing loses nothing that is kept: a number above 65535 is refused further down, before
  // the entry is filled.
  uint16_t key = static_cast<uint16_t>(keyNumber);
  if (keyIsText) {
    auto c = static_cast<unsigned char>(keyText.back());
    if (keyText.size() == 2) {  // ^A: the control character of a letter
      if ((flags & kVirtKey) || !std::isalpha(c)) return FailAt(keyToken, "^ with a letter and without VIRTKEY");
      // ^C gives 'C' - 'A' + 1 = 3, and ^c gives the same.
      key = static_cast<uint16_t>(std::toupper(c) - 'A' + 1);
    } else {
      // Virtual-key codes of letters are the capitals.
      key = (flags & kVirtKey) ? static_cast<uint16_t>(std::toupper(c)) : c;
    }
  } else if (keyNumber > 0xFFFF) {
    return FailAt(keyToken, "an accelerator key from 0 to 65535");
  }
  entry = Accelerator{flags, key, command};
  return true;
}

// Reads position and size, then the optional statements, then the controls. The final style waits
// for all the statements, since CAPTION and FONT also affect it.
bool Parser::ParseDialog(const Name& name, bool extended, Script& script) {
  SkipMemoryOptions();
  for (const Dialog& dialog : script.dialogs) {
    if (dialog.name == name) return Fail("one DIALOG " + name.Describe() + " (it is defined twice)");
  }
  Dialog dialog;
  dialog.name = name;
  dialog.extended = extended;
  if (!ParseShort(dialog.x, "the dialog's x position")) return false;
  if (!ExpectComma("the dialog's y position") || !ParseShort(dialog.y, "the dialog's y position")) return false;
  if (!ExpectComma("the dialog's width") || !ParseShort(dialog.cx, "the dialog's width")) return false;
  if (!ExpectComma("the dialog's height") || !ParseShort(dialog.cy, "the dialog's height")) return false;
  if (extended && AtComma()) {
    Next();
    if (!ParseNumber(dialog.helpId, "the dialog's help id")) return false;
  }
  StyleValue style;
  bool styleGiven = false;
  if (!ParseDialogOptions(dialog, style, styleGiven)) return false;
  // An explicit style starts from 0 and replaces the default entirely, unlike a control's style,
  // which builds on kControlBase.
  dialog.style = styleGiven ? style.Apply(0) : kDefaultDialogStyle;
  // Added after the script's style, so a dialog with a caption text has WS_CAPTION even if STYLE
  // left it out or cleared it. An empty caption adds nothing.
  if (!dialog.caption.empty()) dialog.style |= WS_CAPTION;
  if (dialog.hasFont) dialog.style |= DS_SETFONT;
  if (!ExpectBegin("the dialog's controls")) return false;
  while (!IsEnd(Peek())) {
    if (Peek().kind == TokenKind::End) return Fail("END to close the dialog");
    ControlItem item;
    // The dialog is passed along because help ids on controls depend on its extended flag.
    if (!ParseControl(dialog, item)) return false;
    dialog.items.push_back(std::move(item));
  }
  Next();
  script.dialogs.push_back(std::move(dialog));
  return true;
}

bool Parser::ParseDialogOptions(Dialog& dialog, StyleValue& style, bool& styleGiven) {
  // Statements may come in any order. A later STYLE or CAPTION replaces an earlier one. The End
  // token matches no statement, so a missing BEGIN fails in the last branch and does not loop
  // forever.
  while (!IsBegin(Peek())) {
    const Token& statement = Peek();
    if (statement.IsKeyword("STYLE")) {
      Next();
      if (!ParseExpression(style, "the dialog's style")) return false;
      styleGiven = true;
    } else if (statement.IsKeyword("EXSTYLE")) {
      Next();
      if (!ParseNumber(dialog.exStyle, "the dialog's extended style")) return false;
    } else if (statement.IsKeyword("CAPTION")) {
      Next();
      if (!ParseString(dialog.caption, "the caption in quotes")) return false;
    } else if (statement.IsKeyword("FONT")) {
      Next();
      dialog.hasFont = true;
      if (!ParseWord(dialog.pointSize, "the font's point size")) return false;
      if (!ExpectComma("the font's face name") || !ParseString(dialog.face, "the font's face name in quotes")) return false;
      if (AtComma()) {
        // Checked at the comma, before the weight is read, so that the message names the wrong
        // dialog type instead of complaining about a number.
        if (!dialog.extended) return Fail("only a size and a face name in the FONT of a DIALOG (weight, italic and charset need DIALOGEX)");
        Next();
        if (!ParseWord(dialog.weight, "the font's weight")) return false;
        uint32_t number;
        if (!ExpectComma("the font's italic flag") || !ParseNumber(number, "the font's italic flag")) return false;
        // Any number other than 0 becomes 1.
        dialog.italic = number ? 1 : 0;
        if (AtComma()) {
          Next();
          if (!ParseNumber(number, "the font's character set")) return false;
          dialog.charset = static_cast<uint8_t>(number);
        }
      }
    } else if (statement.IsKeyword("MENU")) {
      Next();
      Name menu;
      if (!ParseName(menu, "the menu's id or name")) return false;
      dialog.menu = menu;
    } else if (statement.IsKeyword("CLASS")) {
      Next();
      if (!ParseString(dialog.className, "the dialog's class name in quotes")) return false;
    } else if (statement.IsKeyword("LANGUAGE") || statement.IsKeyword("VERSION") || statement.IsKeyword("CHARACTERISTICS")) {
      if (!SkipIgnoredStatement()) return false;
    } else {
      return Fail("a dialog statement (STYLE, EXSTYLE, CAPTION, FONT, MENU, CLASS) or BEGIN");
    }
  }
  return true;
}

// Handles three forms: CONTROL, which names its class; ICON, whose size may be missing; and the
// statements in kControlStatements, which share one layout.
bool Parser::ParseControl(const Dialog& dialog, ControlItem& item) {
  const Token& keyword = Peek();
  if (keyword.IsKeyword("CONTROL")) {
    Next();
    return ParseGenericControl(dialog, item);
  }
  if (keyword.IsKeyword("ICON")) {
    // ICON icon, id, x, y [, cx, cy [, style [, exstyle [, helpid]]]]
    Next();
    item.className = "STATIC";
    if (Peek().kind == TokenKind::Number || Peek().IsPunct('(')) {
      uint16_t id;
      if (!ParseWord(id, "the icon's id or name")) return false;
      // For an icon, the text field holds the id or name of the icon resource. Names pass through
      // ParseName, so they are in capitals like those ParseIcon stores.
      item.text = Name{false, id, ""};
    } else if (!ParseName(item.text, "the icon's id or name")) {
      return false;
    }
    uint32_t id;
    if (!ExpectComma("the control id") || !ParseNumber(id, "the control id")) return false;
    item.id = static_cast<int32_t>(id);
    if (!ExpectComma("the x position") || !ParseShort(item.x, "the x position")) return false;
    if (!ExpectComma("the y position") || !ParseShort(item.y, "the y position")) return false;
    uint32_t defaults = kControlBase | 0x3;  // SS_ICON
    // Without a comma the statement ends after the position, and the size is left as it was. Once
    // a width is given, a height must follow.
    if (!AtComma()) {
      item.style = defaults;
      return true;
    }
    if (!ExpectComma("the width") || !ParseShort(item.cx, "the width")) return false;
    if (!ExpectComma("the height") || !ParseShort(item.cy, "the height")) return false;
    return ParseControlTail(dialog, item, defaults, 0);
  }
  for (const ControlStatement& statement : kControlStatements) {
    if (!keyword.IsKeyword(statement.keyword)) continue;
    Next();
    item.className = statement.className;
    if (statement.hasText) {
      std::string text;
      if (!ParseString(text, "the control's text in quotes")) return false;
      // Keeps the text as written; unlike a resource name, it is not turned into capitals.
      item.text = Name{true, 0, text};
      if (!ExpectComma("the control id")) return false;
    } else {
      item.text = Name{true, 0, ""};
    }
    uint32_t id;
    if (!ParseNumber(id, "the control id")) return false;
    // The cast brings back negative ids: IDC_STATIC, 0xFFFFFFFF in the table, becomes -1.
    item.id = static_cast<int32_t>(id);
    if (!ExpectComma("the x position") || !ParseShort(item.x, "the x position")) return false;
    if (!ExpectComma("the y position") || !ParseShort(item.y, "the y position")) return false;
    if (!ExpectComma("the width") || !ParseShort(item.cx, "the width")) return false;
    if (!ExpectComma("the height") || !ParseShort(item.cy, "the height")) return false;
    // The statement's own style is joined to the common base first, so NOT in the script can
    // remove bits of either, such as the WS_TABSTOP of a push button.
    return ParseControlTail(dialog, item, kControlBase | statement.defaultStyle, statement.typeMask);
  }
  return Fail("a control statement (CONTROL, LTEXT, RTEXT, CTEXT, PUSHBUTTON, DEFPUSHBUTTON, CHECKBOX, "
              "AUTOCHECKBOX, RADIOBUTTON, AUTORADIOBUTTON, GROUPBOX, EDITTEXT, COMBOBOX, LISTBOX, ICON) or END");
}

bool Parser::ParseGenericControl(const Dialog& dialog, ControlItem& item) {
  // CONTROL text, id, class, style, x, y, cx, cy [, exstyle [, helpid]]
  if (Peek().kind == TokenKind::String) {
    std::string text;
    if (!ParseString(text, "the control's text")) return false;
    item.text = Name{true, 0, text};
  } else if (Peek().kind == TokenKind::Number || Peek().IsPunct('(')) {
    uint16_t id;
    if (!ParseWord(id, "the control's text or resource id")) return false;
    item.text = Name{false, id, ""};
  } else {
    return Fail("the control's text in quotes, or a resource id");
  }
  uint32_t id;
  if (!ExpectComma("the control id") || !ParseNumber(id, "the control id")) return false;
  item.id = static_cast<int32_t>(id);
  if (!ExpectComma("the control's class")) return false;
  const Token& classToken = Peek();
  if (classToken.kind == TokenKind::String) {
    std::string name = Next().text;
    item.className = name;
    for (const char* predefined : kPredefinedClasses) {
      // Brings a quoted predefined class to its capital spelling, so "Button" and BUTTON give the
      // same result. Other quoted names keep their case.
      if (Upper(name) == predefined) item.className = predefined;
    }
  } else {
    for (const char* predefined : kPredefinedClasses) {
      if (classToken.IsKeyword(predefined)) item.className = predefined;
    }
    // Relies on the class name being empty on entry; ParseDialog passes a fresh item for each
    // control.
    if (item.className.empty()) return Fail("the control's class (a name in quotes, or BUTTON, EDIT, STATIC, LISTBOX, SCROLLBAR, COMBOBOX)");
    Next();
  }
  if (!ExpectComma("the control's style")) return false;
  StyleValue style;
  if (!ParseExpression(style, "the control's style")) return false;
  // The base holds WS_CHILD and WS_VISIBLE and nothing for the class. A CONTROL that wants
  // WS_TABSTOP must say so, while PUSHBUTTON gets it by default.
  item.style = style.Apply(kControlBase);
  if (!ExpectComma("the x position") || !ParseShort(item.x, "the x position")) return false;
  if (!ExpectComma("the y position") || !ParseShort(item.y, "the y position")) return false;
  if (!ExpectComma("the width") || !ParseShort(item.cx, "the width")) return false;
  if (!ExpectComma("the height") || !ParseShort(item.cy, "the height")) return false;
  if (AtComma()) {
    Next();
    if (!ParseNumber(item.exStyle, "the control's extended style")) return false;
    if (AtComma()) {
      // A comma here can only mean a help id, so it is refused with that reason and not as a stray
      // token.
      if (!dialog.extended) return Fail("no help id in a DIALOG (help ids need DIALOGEX)");
      Next();
      if (!ParseNumber(item.helpId, "the control's help id")) return false;
    }
  }
  return true;
}

// Each part may be left out together with all that follow it, so a missing comma ends the
// statement successfully. The defaults are stored first and stand when no style is given.
bool Parser::ParseControlTail(const Dialog& dialog, ControlItem& item, uint32_t defaults, uint32_t typeMask) {
  // [, style [, exstyle [, helpid]]]
  item.style = defaults;
  if (!AtComma()) return true;
  Next();
  StyleValue style;
  if (!ParseExpression(style, "the control's style")) return false;
  // Type values are numbers and not flags, so the default type must go before another is added.
  // For a combo box, CBS_SIMPLE (1) joined with CBS_DROPDOWN (2) would give 3, which is
  // CBS_DROPDOWNLIST. A style that names no type, such as CBS_SORT, keeps the default.
  if (style.set & typeMask) defaults &= ~typeMask;
  item.style = style.Apply(defaults);
  if (!AtComma()) return true;
  Next();
  if (!ParseNumber(item.exStyle, "the control's extended style")) return false;
  if (!AtComma()) return true;
  if (!dialog.extended) return Fail("no help id in a DIALOG (help ids need DIALOGEX)");
  Next();
  return ParseNumber(item.helpId, "the control's help id");
}

// ---- Version block -----------------------------------------------------------------------

bool Parser::ParseVersionNumbers(uint16_t (&parts)[4], const char* what) {
  // Reads one to four numbers; "1, 2" fills the first two and leaves the rest. A fifth number is
  // not read: its comma stays behind, and the statement loop in ParseVersionInfo then refuses it.
  for (int i = 0; i < 4; ++i) {
    if (i > 0) {
      if (!AtComma()) break;  // missing parts are 0
      Next();
    }
    if (!ParseWord(parts[i], what)) return false;
  }
  return true;
}

bool Parser::ParseVersionInfo(const Name& name, Script& script) {
  SkipMemoryOptions();
  // The limit is one block per script, whatever its name, unlike the other resources, which are
  // compared by name.
  if (script.version) return Fail("one VERSIONINFO (the script has one already)");
  VersionInfo info;
  info.name = name;
  // The fixed numbers come before BEGIN in any order. The blocks after it hold the strings and
  // translations.
  while (!IsBegin(Peek())) {
    const Token& statement = Peek();
    bool ok;
    if (statement.IsKeyword("FILEVERSION")) {
      Next();
      ok = ParseVersionNumbers(info.fileVersion, "the file version's parts");
    } else if (statement.IsKeyword("PRODUCTVERSION")) {
      Next();
      ok = ParseVersionNumbers(info.productVersion, "the product version's parts");
    } else if (statement.IsKeyword("FILEFLAGSMASK")) {
      Next();
      ok = ParseNumber(info.fileFlagsMask, "the file flags mask");
    } else if (statement.IsKeyword("FILEFLAGS")) {
      Next();
      ok = ParseNumber(info.fileFlags, "the file flags");
    } else if (statement.IsKeyword("FILEOS")) {
      Next();
      ok = ParseNumber(info.fileOs, "the file's operating system");
    } else if (statement.IsKeyword("FILETYPE")) {
      Next();
      ok = ParseNumber(info.fileType, "the file type");
    } else if (statement.IsKeyword("FILESUBTYPE")) {
      Next();
      ok = ParseNumber(info.fileSubtype, "the file subtype");
    } else {
      return Fail("a version statement (FILEVERSION, PRODUCTVERSION, FILEFLAGSMASK, FILEFLAGS, FILEOS, FILETYPE, "
                  "FILESUBTYPE) or BEGIN");
    }
    if (!ok) return false;
  }
  Next();
  while (!IsEnd(Peek())) {
    if (!Peek().IsKeyword("BLOCK")) return Fail("BLOCK \"StringFileInfo\", BLOCK \"VarFileInfo\" or END");
    Next();
    // Copied so that an unknown block name is reported at the name itself, after ParseString has
    // moved on.
    const Token blockToken = Peek();
    std::string block;
    if (!ParseString(block, "the block's name in quotes")) return false;
    bool ok;
    // Block names are compared without regard to case, and each kind may appear more than once,
    // adding to what is already there.
    if (Upper(block) == "STRINGFILEINFO") {
      ok = ParseStringFileInfo(info);
    } else if (Upper(block) == "VARFILEINFO") {
      ok = ParseVarFileInfo(info);
    } else {
      return FailAt(blockToken, "\"StringFileInfo\" or \"VarFileInfo\"");
    }
    if (!ok) return false;
  }
  Next();
  // Stored after END has been read, so a failed block leaves the script without a version.
  script.version = std::move(info);
  return true;
}

// Reads two levels: an outer list of language blocks, each with its own list of VALUE pairs. The
// inner loop eats its END before the outer one looks for the next BLOCK.
bool Parser::ParseStringFileInfo(VersionInfo& info) {
  if (!ExpectBegin("the StringFileInfo block")) return false;
  while (!IsEnd(Peek())) {
    if (!Peek().IsKeyword("BLOCK")) return Fail("BLOCK \"language and code page\" or END");
    Next();
    VersionStringTable table;
    // The key is kept as text. It is not compared with the language and code page pairs that
    // VarFileInfo lists.
    if (!ParseString(table.key, "the string table's language and code page in quotes (\"040904E4\")")) return false;
    if (!ExpectBegin("the string table")) return false;
    while (!IsEnd(Peek())) {
      if (!Peek().IsKeyword("VALUE")) return Fail("VALUE \"name\", \"text\" or END");
      Next();
      std::string key;
      std::string value;
      if (!ParseString(key, "the value's name in quotes")) return false;
      if (!ExpectComma("the value's text") || !ParseString(value, "the value's text in quotes")) return false;
      // Pairs are added in script order, and a repeated name is not refused.
      table.strings.emplace_back(std::move(key), std::move(value));
    }
    Next();
    info.stringTables.push_back(std::move(table));
  }
  Next();
  return true;
}

bool Parser::ParseVarFileInfo(VersionInfo& info) {
  if (!ExpectBegin("the VarFileInfo block")) return false;
  while (!IsEnd(Peek())) {
    if (!Peek().IsKeyword("VALUE")) return Fail("VALUE \"Translation\", language, code page or END");
    Next();
    const Token keyToken = Peek();
    std::string key;
    if (!ParseString(key, "\"Translation\"")) return false;
    // Compared exactly, unlike the block names, so "translation" is refused.
    if (key != "Translation") return FailAt(keyToken, "\"Translation\"");
    // The key is followed by one or more pairs: 0x409, 1252, 0x411, 932 gives two. A language
    // without a code page fails, because the comma before the second half is required.
    do {
      uint16_t language;
      uint16_t codePage;
      if (!ExpectComma("the language") || !ParseWord(language, "the translation's language")) return false;
      if (!ExpectComma("the code page") || !ParseWord(codePage, "the translation's code page")) return false;
      info.translations.emplace_back(language, codePage);
    } while (AtComma());
  }
  Next();
  return true;
}

}  // namespace rc
