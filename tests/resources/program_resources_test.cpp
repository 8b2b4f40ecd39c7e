// The program's compiled resource script: every dialog template, the accelerator table, the
// version block and the icon, against the values the program's dialogs and commands rely on.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/resources/resource_registry.h"
#include "sizorama_resources.h"
#include "sizorama_version.h"

namespace platform {
namespace {

// Any non-null instance names the program (its module registers itself at start-up).
HINSTANCE ProgramInstance() { return reinterpret_cast<HINSTANCE>(uintptr_t{0x400000}); }

// One control as its template should hold it. A control without a caption has "" here rather than
// null, because the test requires a text pointer before it compares the strings.
struct ExpectedItem {
  int id;
  const char* className;
  const char* text;
  DWORD style;
  short x, y, cx, cy;
};

// One dialog's header values and controls. Positions and sizes are in dialog units, not pixels.
// The one non-extended row, 105, expects a weight of 0; the extended rows expect 700.
struct ExpectedDialog {
  WORD resourceId;
  bool extended;
  DWORD style;
  const char* caption;
  short x, y, cx, cy;
  WORD pointSize;
  const char* face;
  WORD weight;
  // Matched by index with the template's items, so the order of these rows is checked too. In
  // Win32 that order also decides how Tab moves between the controls.
  std::vector<ExpectedItem> items;
};

// Styles are whole values, so a lost or added bit fails the test. For example, 0x50010001 is
// WS_CHILD 0x40000000, WS_VISIBLE 0x10000000, WS_TABSTOP 0x00010000 and BS_DEFPUSHBUTTON 1, which
// marks the button that Enter presses; the Cancel buttons have the same value without the last
// bit.
const ExpectedDialog kDialogs[] = {
    {103, true, 0x90C800C4, "Choose drive", 6, 18, 148, 61, 10, "System", 700,
     {{1, "BUTTON", "Scan drive", 0x50010001, 92, 12, 44, 12},
      {2, "BUTTON", "Cancel", 0x50010000, 92, 38, 44, 11},
      {1005, "COMBOBOX", "", 0x50210002, 7, 15, 65, 57},
      {-1, "STATIC", "Select drive:", 0x50020000, 10, 4, 71, 9}}},
    {104, true, 0x90C800CC, "Data", 47, 47, 133, 140, 8, "MS Sans Serif", 700,
     {{1, "BUTTON", "OK", 0x50010001, 41, 122, 50, 13},
      {1006, "LISTBOX", "", 0x50A000C1, 10, 4, 113, 113}}},
    {105, false, 0x90C800C0, "Misc. info", 25, 59, 194, 119, 8, "MS Sans Serif", 0,
     {{1, "BUTTON", "OK", 0x50010001, 72, 98, 50, 14}}},
    {107, true, 0x90C800C4, "Slack Space", 6, 15, 263, 273, 8, "MS Sans Serif", 700,
     {{1, "BUTTON", "OK", 0x50010001, 106, 252, 50, 14}}},
    {108, true, 0x90C800C4, "Graph range", 33, 15, 129, 86, 12, "System", 700,
     {{1, "BUTTON", "OK", 0x50010001, 11, 70, 44, 11},
      {2, "BUTTON", "Cancel", 0x50010000, 73, 70, 44, 11},
      {1001, "BUTTON", "1024k", 0x50000009, 46, 18, 44, 10},
      {1002, "BUTTON", "512K", 0x50000009, 46, 31, 45, 10},
      {1003, "BUTTON", "256k", 0x50000009, 46, 44, 44, 10},
      {1004, "BUTTON", "X Range", 0x50000007, 28, 7, 72, 57}}},
};

TEST(ProgramResources, DialogTemplatesAreExactlyAsTheDialogsExpect) {
  for (const ExpectedDialog& expected : kDialogs) {
    SCOPED_TRACE("dialog " + std::to_string(expected.resourceId));
    const DialogTemplate* dialog = FindDialogTemplate(ProgramInstance(), MAKEINTRESOURCEA(expected.resourceId));
    // An ASSERT leaves the whole test, not just this turn of the loop: the lines below dereference
    // the pointer, and the dialogs after a missing one go unchecked.
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->extended, expected.extended);
    EXPECT_EQ(dialog->style, expected.style);
    EXPECT_EQ(dialog->exStyle, 0u);
    EXPECT_STREQ(dialog->caption, expected.caption);
    EXPECT_EQ(dialog->x, expected.x);
    EXPECT_EQ(dialog->y, expected.y);
    EXPECT_EQ(dialog->cx, expected.cx);
    EXPECT_EQ(dialog->cy, expected.cy);
    EXPECT_EQ(dialog->className, nullptr);
    // A dialog can name a class or menu of its own; none of these does. The menu is checked in
    // both forms it can take, as text and as a number.
    EXPECT_EQ(dialog->menu.text, nullptr);
    EXPECT_EQ(dialog->menu.id, 0);
    ASSERT_TRUE(dialog->hasFont);
    EXPECT_EQ(dialog->font.pointSize, expected.pointSize);
    EXPECT_STREQ(dialog->font.face, expected.face);
    EXPECT_EQ(dialog->font.weight, expected.weight);
    EXPECT_EQ(dialog->font.italic, 0);
    // 1 is DEFAULT_CHARSET. It is expected of the non-extended dialog 105 as well, together with
    // italic 0.
    EXPECT_EQ(dialog->font.charset, 1);
    // The sizes must agree before the loop, which uses one index for both lists.
    ASSERT_EQ(dialog->items.size(), expected.items.size());
    for (size_t i = 0; i < expected.items.size(); ++i) {
      const ExpectedItem& want = expected.items[i];
      const DialogItem& item = dialog->items[i];
      SCOPED_TRACE("item " + std::to_string(want.id));
      EXPECT_EQ(item.id, want.id);
      EXPECT_STREQ(item.className, want.className);
      // The pointer is null when a control's text is an ordinal, so this also shows that the text
      // is a real string, even for combo box 1005, whose text is empty.
      ASSERT_NE(item.text.text, nullptr);
      EXPECT_STREQ(item.text.text, want.text);
      EXPECT_EQ(item.style, want.style);
      EXPECT_EQ(item.exStyle, 0u);
      EXPECT_EQ(item.x, want.x);
      EXPECT_EQ(item.y, want.y);
      EXPECT_EQ(item.cx, want.cx);
      EXPECT_EQ(item.cy, want.cy);
    }
  }
  // 106 is a gap between the ids 105 and 107, so the lookup has to match exactly and not settle
  // for a neighbour.
  EXPECT_EQ(FindDialogTemplate(ProgramInstance(), MAKEINTRESOURCEA(106)), nullptr);
  EXPECT_EQ(FindDialogTemplate(nullptr, MAKEINTRESOURCEA(103)), nullptr);  // the system has no dialogs of ours
}

// The seed's seven Alt keys, and Alt+T for Statistics.
TEST(ProgramResources, AcceleratorTableHoldsTheAltKeysInOrder) {
  const AcceleratorResource* table = FindAcceleratorResource(ProgramInstance(), MAKEINTRESOURCEA(102));
  ASSERT_NE(table, nullptr);
  struct Entry {
    char key;
    WORD command;
  };
  // Sorted by key letter, which is the order the table itself must have, since the entries are
  // compared by index.
  const Entry expected[] = {{'A', 40006}, {'D', 40003}, {'G', 40002}, {'L', 40005},
                            {'M', 40004}, {'S', 40001}, {'T', 40008}, {'X', 40007}};
  ASSERT_EQ(table->entries.size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) {
    const ACCEL& entry = table->entries[i];
    // The flag that closes the table belongs to the last entry alone: with eight entries, i = 7
    // gets it and 0 to 6 get 0.
    BYTE endMark = i + 1 == std::size(expected) ? kAcceleratorEndMark : 0;
    // FVIRTKEY 0x01, FNOINVERT 0x02 and FALT 0x10 make 0x13 for each entry, before the end mark is
    // added to the last one.
    EXPECT_EQ(entry.fVirt, FVIRTKEY | FNOINVERT | FALT | endMark) << i;
    EXPECT_EQ(entry.key, expected[i].key) << i;
    EXPECT_EQ(entry.cmd, expected[i].command) << i;
  }
}

TEST(ProgramResources, VersionBlock) {
  const VersionBlock* block = FindVersionBlock(ProgramInstance());
  ASSERT_NE(block, nullptr);
  // Four parts, most significant first; the program's version has three, so the fourth is 0.
  const WORD version[4] = {SIZORAMA_VERSION_MAJOR, SIZORAMA_VERSION_MINOR, SIZORAMA_VERSION_PATCH, 0};
  EXPECT_EQ(std::memcmp(block->fileVersion, version, sizeof version), 0);
  EXPECT_EQ(std::memcmp(block->productVersion, version, sizeof version), 0);
  ASSERT_EQ(block->stringTables.size(), 1u);
  // The key is the language and code page in hex: 0409 is 0x409 and 04E4 is 1252. It has to agree
  // with the translation entry checked below, because readers of version data build the key from
  // that entry.
  EXPECT_STREQ(block->stringTables[0].key, "040904E4");
  ASSERT_EQ(block->translations.size(), 1u);
  EXPECT_EQ(block->translations[0].language, 0x409);
  EXPECT_EQ(block->translations[0].codePage, 1252);

  // The strings are held to the same version header as the binary numbers above, so the two forms
  // cannot drift apart.
  EXPECT_STREQ(QueryVersionString(ProgramInstance(), "FileVersion"), SIZORAMA_VERSION);
  EXPECT_STREQ(QueryVersionString(ProgramInstance(), "ProductVersion"), SIZORAMA_VERSION);
  EXPECT_STREQ(QueryVersionString(ProgramInstance(), "InternalName"), "Sizorama");
  EXPECT_STREQ(QueryVersionString(ProgramInstance(), "ProductName"), "Sizorama");
  // The wording of these is free to change; they just have to be present and not empty.
  for (const char* sentence : {"FileDescription", "Comments", "CompanyName", "LegalCopyright", "OriginalFilename"}) {
    const char* text = QueryVersionString(ProgramInstance(), sentence);
    ASSERT_NE(text, nullptr) << sentence;
    EXPECT_GT(std::strlen(text), 0u) << sentence;
  }
  EXPECT_EQ(QueryVersionString(ProgramInstance(), "NoSuchKey"), nullptr);
}

TEST(ProgramResources, IconIsOne32By32PictureWithATransparentSurround) {
  const IconImage* icon = FindIconImage(ProgramInstance(), MAKEINTRESOURCEA(101));
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->width, 32);
  EXPECT_EQ(icon->height, 32);
  ASSERT_EQ(icon->argb.size(), 32u * 32u);
  EXPECT_EQ(icon->argb[0] >> 24, 0u);                 // top-left corner: transparent
  // Pixels are stored row by row from the top, so row 16, column 10 is index 16 * 32 + 10 = 522.
  EXPECT_EQ(icon->argb[16 * 32 + 10], 0xFF0000FFu);  // the tallest bar: opaque blue
  // A picture in the 16 standard colours: every opaque channel is 0x00, 0x80, 0xC0 or 0xFF.
  for (uint32_t pixel : icon->argb) {
    // The colour bits of a fully transparent pixel are not shown, so they need not come from the
    // palette.
    if ((pixel >> 24) == 0) continue;
    // The shifts pick blue, green and red in turn out of 0xAARRGGBB.
    for (int shift : {0, 8, 16}) {
      uint32_t channel = (pixel >> shift) & 0xFF;
      EXPECT_TRUE(channel == 0 || channel == 0x80 || channel == 0xC0 || channel == 0xFF) << std::hex << pixel;
    }
  }
}

TEST(ProgramResources, TheAccessorAnswersTheRegisteredModule) {
  // Addresses are compared, so the registry must hand out the very module the accessor returns,
  // not an equal copy. An unregistered non-null instance gets the program's module too, while
  // null, which stands for the system, gets none.
  EXPECT_EQ(FindResourceModule(ProgramInstance()), &SizoramaResources());
  EXPECT_EQ(FindResourceModule(reinterpret_cast<HINSTANCE>(uintptr_t{0x1234})), &SizoramaResources());
  EXPECT_EQ(FindResourceModule(nullptr), nullptr);
}

}  // namespace
}  // namespace platform
