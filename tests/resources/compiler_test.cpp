// The compiler's front end on small scripts: what each statement makes of its arguments, and
// the error, with file and line, for each kind of mistake.
#include "tools/rc/compiler.h"

#include <gtest/gtest.h>

#include "tests/support/temp_tree.h"

namespace rc {
namespace {

using test_support::TempTree;

// Writes small resource scripts into a temporary directory, compiles them with CompileScript and
// compares the resulting Script, or the Diagnostic, with literal values. CompileText bundles
// everything the compiler hands back. A set `error` means the compilation failed, so the tests
// check it before they look into `script`. Expected styles are written as finished numbers rather
// than built from constants, which keeps the tests independent of the names the compiler knows.
struct Compiled {
  std::optional<Diagnostic> error;
  Script script;
  std::vector<std::string> dependencies;
};

// The script is named script.rc each time, so a directory can serve several compilations, one
// after another. Headers a script includes must be in the directory before this is called.
Compiled CompileText(const TempTree& dir, const std::string& text) {
  Compiled result;
  std::string path = dir.AddTextFile("script.rc", text);
  result.error = CompileScript(path, {}, result.script, result.dependencies);
  return result;
}

TEST(Compiler, ControlStatementsGiveTheirDefaultStyles) {
  TempTree dir;
  Compiled c = CompileText(dir, R"(
1 DIALOGEX 0, 0, 100, 100
BEGIN
  LTEXT "l", -1, 0, 0, 1, 1
  RTEXT "r", -1, 0, 0, 1, 1
  CTEXT "c", -1, 0, 0, 1, 1
  PUSHBUTTON "p", 10, 0, 0, 1, 1
  DEFPUSHBUTTON "d", 11, 0, 0, 1, 1
  CHECKBOX "c", 12, 0, 0, 1, 1
  AUTOCHECKBOX "a", 13, 0, 0, 1, 1
  RADIOBUTTON "r", 14, 0, 0, 1, 1
  AUTORADIOBUTTON "a", 15, 0, 0, 1, 1
  GROUPBOX "g", 16, 0, 0, 1, 1
  EDITTEXT 17, 0, 0, 1, 1
  COMBOBOX 18, 0, 0, 1, 1
  LISTBOX 19, 0, 0, 1, 1
  ICON 5, 20, 0, 0
END
)");
  // The error is dereferenced only when the check fails, and then it is set.
  ASSERT_FALSE(c.error) << c.error->ToString();
  ASSERT_EQ(c.script.dialogs.size(), 1u);
  struct Expected {
    const char* className;
    uint32_t style;
  };
  // In script order. 0x50000000 is WS_CHILD | WS_VISIBLE; 0x00020000 adds WS_GROUP, 0x00010000
  // WS_TABSTOP and 0x00800000 WS_BORDER, and the low bits are the kind of control. RTEXT, for
  // example, is 0x50020002: child, visible, group and SS_RIGHT. A plain radio button and a list
  // box have no tab stop by default.
  const Expected expected[] = {
      {"STATIC", 0x50020000}, {"STATIC", 0x50020002}, {"STATIC", 0x50020001}, {"BUTTON", 0x50010000},
      {"BUTTON", 0x50010001}, {"BUTTON", 0x50010002}, {"BUTTON", 0x50010003}, {"BUTTON", 0x50000004},
      {"BUTTON", 0x50000009}, {"BUTTON", 0x50000007}, {"EDIT", 0x50810000},   {"COMBOBOX", 0x50010001},
      {"LISTBOX", 0x50800001}, {"STATIC", 0x50000003},
  };
  const std::vector<ControlItem>& items = c.script.dialogs[0].items;
  // Equal sizes are required before the loop, which indexes both lists with one counter.
  ASSERT_EQ(items.size(), std::size(expected));
  for (size_t i = 0; i < items.size(); ++i) {
    EXPECT_EQ(items[i].className, expected[i].className) << "item " << i;
    EXPECT_EQ(items[i].style, expected[i].style) << "item " << i;
  }
  // Item 13 is the ICON statement. Its first operand names an icon resource, so the item's text
  // holds the number 5 and not a string.
  EXPECT_FALSE(items[13].text.isString);
  EXPECT_EQ(items[13].text.id, 5);
}

TEST(Compiler, StylesCombineWithDefaultsAndNotRemovesBits) {
  TempTree dir;
  Compiled c = CompileText(dir, R"(
1 DIALOGEX 0, 0, 100, 100
BEGIN
  EDITTEXT 1, 0, 0, 1, 1, ES_AUTOHSCROLL | NOT WS_BORDER
  COMBOBOX 2, 0, 0, 1, 1, CBS_DROPDOWN | WS_VSCROLL
  AUTOCHECKBOX "x", 3, 0, 0, 1, 1, NOT WS_TABSTOP | WS_GROUP
  PUSHBUTTON "x", 4, 0, 0, 1, 1, NOT WS_VISIBLE
  CONTROL "x", 5, "Custom", 0x12 | WS_TABSTOP, 0, 0, 1, 1, WS_EX_CLIENTEDGE, 77
  LTEXT "x", 6, 0, 0, 1, 1, (SS_NOPREFIX + 1) | WS_DISABLED
END
)");
  ASSERT_FALSE(c.error) << c.error->ToString();
  const std::vector<ControlItem>& items = c.script.dialogs[0].items;
  ASSERT_EQ(items.size(), 6u);
  // The default 0x50810000 gains ES_AUTOHSCROLL, 0x80, and loses WS_BORDER, 0x00800000.
  EXPECT_EQ(items[0].style, 0x50010080u);  // border gone, tab stop kept
  // Were the kinds merely combined, 1 | 2 would give 3 in the low bits. WS_VSCROLL adds
  // 0x00200000.
  EXPECT_EQ(items[1].style, 0x50210002u);  // CBS_DROPDOWN replaces the default CBS_SIMPLE
  // NOT reaches only the name right after it: the tab stop, 0x00010000, goes, while WS_GROUP,
  // 0x00020000, is added.
  EXPECT_EQ(items[2].style, 0x50020003u);
  EXPECT_EQ(items[3].style, 0x40010000u);
  // CONTROL brings no defaults of a certain kind, just WS_CHILD | WS_VISIBLE; the tab stop here
  // was asked for in the script.
  EXPECT_EQ(items[4].style, 0x50010012u);
  EXPECT_EQ(items[4].className, "Custom");
  // After the four coordinates CONTROL takes the extended style, then the help id.
  EXPECT_EQ(items[4].exStyle, 0x200u);
  EXPECT_EQ(items[4].helpId, 77u);
  // Parentheses and + work inside a style: SS_NOPREFIX + 1 is 0x81, and WS_DISABLED adds
  // 0x08000000 to the LTEXT default.
  EXPECT_EQ(items[5].style, 0x58020081u);
}

TEST(Compiler, DialogDefaultsCaptionAndFontAddTheirStyleBits) {
  TempTree dir;
  Compiled c = CompileText(dir, R"(
1 DIALOG 0, 0, 10, 10
BEGIN
END
2 DIALOG 0, 0, 10, 10
STYLE WS_POPUP
CAPTION "c"
FONT 8, "MS Sans Serif"
BEGIN
END
3 DIALOGEX 0, 0, 10, 10, 42
STYLE WS_POPUP
EXSTYLE WS_EX_TOOLWINDOW
FONT 9, "Face", 400, 1
MENU 12
CLASS "MyClass"
{
}
)");
  ASSERT_FALSE(c.error) << c.error->ToString();
  ASSERT_EQ(c.script.dialogs.size(), 3u);
  EXPECT_EQ(c.script.dialogs[0].style, 0x80880000u);  // WS_POPUP | WS_BORDER | WS_SYSMENU
  EXPECT_FALSE(c.script.dialogs[0].hasFont);
  // STYLE replaces the defaults, so WS_SYSMENU is gone. CAPTION then adds WS_CAPTION, 0x00C00000,
  // and FONT adds DS_SETFONT, 0x40.
  EXPECT_EQ(c.script.dialogs[1].style, 0x80C00040u);
  const Dialog& ex = c.script.dialogs[2];
  EXPECT_TRUE(ex.extended);
  // In a DIALOGEX a fifth number after the coordinates is the help id.
  EXPECT_EQ(ex.helpId, 42u);
  // With a FONT but no CAPTION, DS_SETFONT is the one bit added to WS_POPUP. This dialog also
  // closes with braces in place of BEGIN and END.
  EXPECT_EQ(ex.style, 0x80000040u);
  EXPECT_EQ(ex.exStyle, 0x80u);
  EXPECT_EQ(ex.pointSize, 9);
  EXPECT_EQ(ex.weight, 400);
  EXPECT_EQ(ex.italic, 1);
  EXPECT_EQ(ex.charset, 1);  // not given: the default character set
  ASSERT_TRUE(ex.menu);
  EXPECT_EQ(ex.menu->id, 12);
  EXPECT_EQ(ex.className, "MyClass");
}

TEST(Compiler, StringEscapesAndAdjacentStrings) {
  TempTree dir;
  Compiled c = CompileText(dir, R"(1 DIALOG 0, 0, 1, 1
CAPTION "a ""q"" \"e\"\tt\nn\\b\x41" "+"
BEGIN
END
)");
  ASSERT_FALSE(c.error) << c.error->ToString();
  // A doubled quote and \" both give one quote, \\b is a backslash followed by the letter b, \x41
  // is 'A', and the neighbouring string "+" is appended without a space.
  EXPECT_EQ(c.script.dialogs[0].caption, "a \"q\" \"e\"\tt\nn\\bA+");
}

TEST(Compiler, PreprocessorDefinesConditionsCommentsAndIncludes) {
  TempTree dir;
  dir.AddTextFile("sub/ids.h", "#pragma once\n#define IDD_ONE 101 /* a comment */\n#define NESTED (IDD_ONE + 1)\n");
  Compiled ok = CompileText(dir, R"(#include "sub/ids.h"
#include "sub/ids.h"
// a line comment with "quotes
#define TWICE NESTED
#ifdef IDD_ONE
IDD_ONE DIALOG 0, 0, 1, 1 BEGIN END
#else
#error not taken
#endif
#ifndef MISSING
TWICE DIALOG 0, 0, 1, 1 /* comment
spanning lines */ BEGIN END
#endif
#if 0
  this is skipped
#elif 1
named DIALOG 0, 0, 1, 1 BEGIN LTEXT "// not a comment", -1, 0, 0, 1, 1 END
#endif
)");
  ASSERT_FALSE(ok.error) << ok.error->ToString();
  ASSERT_EQ(ok.script.dialogs.size(), 3u);
  EXPECT_EQ(ok.script.dialogs[0].name.id, 101);
  // TWICE leads to NESTED, that to (IDD_ONE + 1), and with IDD_ONE being 101 the result is 102.
  // Expansion thus goes on through its own results, and a resource name may be an expression.
  EXPECT_EQ(ok.script.dialogs[1].name.id, 102);
  EXPECT_TRUE(ok.script.dialogs[2].name.isString);
  // A name that is no macro stays a string and is stored in upper case.
  EXPECT_EQ(ok.script.dialogs[2].name.text, "NAMED");
  // The two slashes are inside a string, so they do not start a comment there.
  EXPECT_EQ(ok.script.dialogs[2].items[0].text.text, "// not a comment");
  ASSERT_EQ(ok.dependencies.size(), 2u);  // the script, and the header once
  EXPECT_NE(ok.dependencies[1].find("ids.h"), std::string::npos);
}

TEST(Compiler, AcceleratorKeysAndFlags) {
  TempTree dir;
  Compiled c = CompileText(dir, R"(
5 ACCELERATORS
BEGIN
  "s", 40001, VIRTKEY, ALT, NOINVERT
  "^C", 50, ASCII
  "q", 51
  VK_F5, 52, VIRTKEY, CONTROL, SHIFT
  0x41, 53, VIRTKEY
END
)");
  ASSERT_FALSE(c.error) << c.error->ToString();
  ASSERT_EQ(c.script.accelerators.size(), 1u);
  const std::vector<Accelerator>& e = c.script.accelerators[0].entries;
  ASSERT_EQ(e.size(), 5u);
  struct Expected {
    uint8_t flags;
    uint16_t key;
    uint16_t command;
  };
  // The flags add up from 1 for VIRTKEY, 2 for NOINVERT, 4 for SHIFT, 8 for CONTROL and 0x10 for
  // ALT, so the first entry is 1 + 2 + 0x10 = 0x13. The last entry also carries 0x80, which marks
  // the end of the table, hence 0x81. With VIRTKEY the letter "s" is stored as the key code 'S',
  // while "q" stays a character, and "^C" becomes 3.
  const Expected expected[] = {{0x13, 'S', 40001}, {0x00, 3, 50}, {0x00, 'q', 51}, {0x0D, 0x74, 52}, {0x81, 'A', 53}};
  for (size_t i = 0; i < e.size(); ++i) {
    EXPECT_EQ(e[i].flags, expected[i].flags) << i;
    EXPECT_EQ(e[i].key, expected[i].key) << i;
    EXPECT_EQ(e[i].command, expected[i].command) << i;
  }
}

TEST(Compiler, VersionBlock) {
  TempTree dir;
  Compiled c = CompileText(dir, R"(
1 VERSIONINFO
 FILEVERSION 1,0,6
 PRODUCTVERSION 2,3,4,5
 FILEFLAGSMASK 0x3fL
 FILEOS VOS_NT_WINDOWS32
 FILETYPE VFT_APP
BEGIN
  BLOCK "StringFileInfo"
  BEGIN
    BLOCK "040904E4"
    BEGIN
      VALUE "FileVersion", "1.06"
      VALUE "Comments", "two " "parts"
    END
  END
  BLOCK "VarFileInfo"
  BEGIN
    VALUE "Translation", 0x409, 1252, 0x407, 1200
  END
END
)");
  ASSERT_FALSE(c.error) << c.error->ToString();
  // The version block is optional in a script, so it is required here before it is dereferenced.
  ASSERT_TRUE(c.script.version);
  const VersionInfo& v = *c.script.version;
  // FILEVERSION names three numbers; the fourth is filled with 0.
  EXPECT_EQ(std::vector<uint16_t>(v.fileVersion, v.fileVersion + 4), (std::vector<uint16_t>{1, 0, 6, 0}));
  EXPECT_EQ(std::vector<uint16_t>(v.productVersion, v.productVersion + 4), (std::vector<uint16_t>{2, 3, 4, 5}));
  // The suffix L of 0x3fL is accepted and does not change the value.
  EXPECT_EQ(v.fileFlagsMask, 0x3Fu);
  EXPECT_EQ(v.fileOs, 0x40004u);
  EXPECT_EQ(v.fileType, 1u);
  ASSERT_EQ(v.stringTables.size(), 1u);
  EXPECT_EQ(v.stringTables[0].key, "040904E4");
  ASSERT_EQ(v.stringTables[0].strings.size(), 2u);
  EXPECT_EQ(v.stringTables[0].strings[1].second, "two parts");
  ASSERT_EQ(v.translations.size(), 2u);
  // The Translation values are taken in pairs, a language and its code page, so four numbers make
  // two entries.
  EXPECT_EQ(v.translations[1], (std::pair<uint16_t, uint16_t>{0x407, 1200}));
}

// Each mistake stops the compiler at its own line with what was expected there.
TEST(Compiler, SyntaxErrorsNameLineAndWhatWasExpected) {
  // `line` counts from 1, and `message` is a part of the text, not the whole of it.
  struct Case {
    const char* script;
    int line;
    const char* message;
  };
  const Case cases[] = {
      {"1 DIALOG 0, 0, 1\nBEGIN END\n", 2, "expected ',' before the dialog's height, found 'BEGIN'"},
      {"1 DIALOG 0, 0, 1, 1\nBEGIN\n  PUSHBUTTON \"x\" 1, 0, 0, 1, 1\nEND\n", 3, "expected ',' before the control id, found 1"},
      {"1 DIALOG 0, 0, 1, 1\nBEGIN\n  BUTTON \"x\", 1, 0, 0, 1, 1\nEND\n", 3, "expected a control statement"},
      {"1 DIALOG 0, 0, 1, 1\nBEGIN\n  LTEXT \"x\", FOO, 0, 0, 1, 1\nEND\n", 3, "expected the control id (a number or a known constant), found 'FOO'"},
      {"1 DIALOG 0, 0, 1, 1\nBEGIN\n", 2, "expected END to close the dialog, found the end of the script"},
      {"1 DIALOG 0, 0, 1, 1\nFONT 8, \"x\", 700\nBEGIN END\n", 2, "expected only a size and a face name"},
      {"1 DIALOG 0, 0, 70000, 1\nBEGIN END\n", 1, "expected the dialog's width that fits 16 bits, found 70000"},
      {"1 DIALOG 0, 0, 1, 1\nCAPTION \"open\nBEGIN END\n", 2, "expected '\"' to close the string"},
      {"1 DIALOG 0, 0, 1, 1\nCAPTION \"bad \\q\"\nBEGIN END\n", 2, "expected a known escape"},
      {"\n\n1 STRINGTABLE\nBEGIN END\n", 3, "expected a resource type (ICON, ACCELERATORS, DIALOG, DIALOGEX or VERSIONINFO), found 'STRINGTABLE'"},
      {"1 ACCELERATORS\nBEGIN\n  \"ab\", 1\nEND\n", 3, "expected one character, or ^ and a letter"},
      {"1 ACCELERATORS\nBEGIN\n  \"a\", 1, VIRTKEY, ALTT\nEND\n", 3, "expected an accelerator option"},
      {"1 ICON \"missing.ico\"\n", 1, "expected an existing icon file, found \"missing.ico\""},
      {"1 DIALOG 0, 0, 1, 1 BEGIN END\n1 DIALOG 0, 0, 1, 1 BEGIN END\n", 2, "expected one DIALOG 1 (it is defined twice)"},
      {"#include \"nowhere.h\"\n", 1, "expected an existing file to include, found \"nowhere.h\""},
      {"#ifdef X\n", 1, "expected #endif before the end of the file"},
      {"#endif\n", 1, "expected #if, #ifdef or #ifndef before #endif"},
      {"#define F(x) x\n", 1, "expected a macro without arguments"},
      {"\n#include \"script.rc\"\n", 2, "expected includes less than 32 deep"},
      {"/* open\n\n", 1, "expected '*/' to close the comment"},
      {"1 DIALOG 0, 0, 1, 1 BEGIN LTEXT \"x\", 1, 0, 0, 1, 1 @ END\n", 1, "expected a name, number, string or one of"},
      {"1 VERSIONINFO\nBEGIN\n BLOCK \"Other\"\nEND\n", 3, "expected \"StringFileInfo\" or \"VarFileInfo\", found \"Other\""},
      {"1 DIALOG 0, 0, 1, 1\nBEGIN\n  LTEXT \"x\", 1, 0, 0, 1, 1, 0, 0, 5\nEND\n", 3, "expected no help id in a DIALOG"},
  };
  // One directory serves all the cases, each replacing script.rc. The case that includes itself
  // relies on that name.
  TempTree dir;
  for (const Case& test : cases) {
    Compiled c = CompileText(dir, test.script);
    // Without an error there is nothing to dereference below, so a script that compiles by mistake
    // ends the whole test.
    ASSERT_TRUE(c.error) << test.script;
    EXPECT_EQ(c.error->where.line, test.line) << test.script;
    EXPECT_NE(c.error->message.find(test.message), std::string::npos) << c.error->message;
    EXPECT_EQ(c.error->where.file, dir.PathOf("script.rc"));
    // rfind from position 0 can match only at the very start, so this asks whether the message
    // begins with "expected ".
    EXPECT_EQ(c.error->message.rfind("expected ", 0), 0u) << c.error->message;
  }
}

TEST(Compiler, ErrorsInIncludedHeadersNameTheHeader) {
  TempTree dir;
  dir.AddTextFile("ids.h", "#define A 1\n\n#bogus\n");
  Compiled c = CompileText(dir, "#include \"ids.h\"\n");
  ASSERT_TRUE(c.error);
  EXPECT_EQ(c.error->where.file, dir.PathOf("ids.h"));
  EXPECT_EQ(c.error->where.line, 3);
}

TEST(Compiler, SelfReferringMacroStaysUnexpanded) {
  TempTree dir;
  // While a macro is being expanded its own name is left alone; otherwise this expansion would not
  // end. LOOP then remains as the dialog's name.
  Compiled c = CompileText(dir, "#define LOOP LOOP\nLOOP DIALOG 0, 0, 1, 1 BEGIN END\n");
  ASSERT_FALSE(c.error) << c.error->ToString();
  EXPECT_EQ(c.script.dialogs[0].name.text, "LOOP");
}

}  // namespace
}  // namespace rc
