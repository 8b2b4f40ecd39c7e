// The test resource script, compiled at build time into C++ and read back through the
// registry: every statement kind arrives with its values, and names work as ids do.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/resources/resource_registry.h"
#include "test_resources.h"
#include "tests/resources/test_ids.h"

namespace platform {
namespace {

// Registers the compiled test module under an instance of its own for each test and removes it
// afterwards, so no test depends on what an earlier one left in the registry.
class TestScript : public ::testing::Test {
 protected:
  void SetUp() override { RegisterResourceModule(instance_, TestResources()); }
  void TearDown() override { UnregisterResourceModule(instance_); }

  HINSTANCE instance_ = reinterpret_cast<HINSTANCE>(uintptr_t{0x7E570000});
};

TEST_F(TestScript, DialogHeaderCarriesEveryOptionalStatement) {
  const DialogTemplate* dialog = FindDialogTemplate(instance_, MAKEINTRESOURCEA(IDD_EVERY_CONTROL));
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->extended);
  EXPECT_EQ(dialog->helpId, 77u);
  EXPECT_EQ(dialog->style, 0x80C000C0u);  // NOT WS_SYSMENU took it out; FONT added DS_SETFONT
  EXPECT_EQ(dialog->exStyle, 0x80u);
  // The expected text holds quotes, a tab, a line feed and a final backslash, so an escape that is
  // dropped or left undecoded changes the result.
  EXPECT_STREQ(dialog->caption, "Say \"hi\"\t\"there\"\n\\");
  // The menu is named by number and the class by text, so both ways of naming are covered in one
  // header.
  EXPECT_EQ(dialog->menu.id, 12);
  EXPECT_STREQ(dialog->className, "TestDialogClass");
  EXPECT_EQ(dialog->font.pointSize, 9);
  EXPECT_STREQ(dialog->font.face, "MS Sans Serif");
  // 400 is the normal weight and charset 0 is ANSI_CHARSET. These differ from the 700, 0 and 1 of
  // the program's own extended dialogs, so values that were merely defaulted would show.
  EXPECT_EQ(dialog->font.weight, 400);
  EXPECT_EQ(dialog->font.italic, 1);
  EXPECT_EQ(dialog->font.charset, 0);
  EXPECT_EQ(dialog->x, 1);
  EXPECT_EQ(dialog->y, 2);
  EXPECT_EQ(dialog->cx, 300);
  EXPECT_EQ(dialog->cy, 200);
}

TEST_F(TestScript, EveryControlStatement) {
  const DialogTemplate* dialog = FindDialogTemplate(instance_, MAKEINTRESOURCEA(IDD_EVERY_CONTROL));
  ASSERT_NE(dialog, nullptr);
  struct Expected {
    int id;
    const char* className;
    // Selects the branch in the loop below: a row with null expects the number IDI_TEST in place
    // of a string.
    const char* text;  // null: an ordinal
    DWORD style;
    DWORD exStyle;
  };
  // Rows follow the order of the template's items. The styles are full values: 0x50210103, for
  // instance, is WS_CHILD and WS_VISIBLE (0x50000000), WS_VSCROLL 0x200000, WS_TABSTOP 0x10000,
  // CBS_SORT 0x100 and CBS_DROPDOWNLIST 3.
  const Expected expected[] = {
      {3000, "TestClass", "Custom", 0x50010012, 0x200},
      {3001, "BUTTON", "", 0x5000000B, 0},
      {3002, "STATIC", nullptr, 0x50000003, 0},
      {1, "BUTTON", "Push", 0x50010000, 0},
      {2, "BUTTON", "Default", 0x50010001, 0},
      {-1, "STATIC", "Left", 0x50020000, 0},
      {-1, "STATIC", "Right", 0x50020002, 0},
      {7, "STATIC", "Centre", 0x50020001, 0},
      {3010, "EDIT", "", 0x50010080, 0},
      {3011, "COMBOBOX", "", 0x50210103, 0},
      {3012, "LISTBOX", "", 0x50A00101, 0x200},
      {3013, "BUTTON", "Group", 0x50000007, 0},
      {3014, "BUTTON", "Auto radio", 0x50030009, 0},
      {3015, "BUTTON", "Radio", 0x50000004, 0},
      {3016, "BUTTON", "Check", 0x50010002, 0},
      {3017, "BUTTON", "Auto check", 0x50000003, 0},
      {3018, "STATIC", nullptr, 0x50000003, 0},
      {3019, "STATIC", "TESTICON", 0x50000203, 0},
  };
  // Has to stop the test on a mismatch, since the loop and the fixed indexes up to 17 below rely
  // on there being 18 items.
  ASSERT_EQ(dialog->items.size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) {
    const DialogItem& item = dialog->items[i];
    SCOPED_TRACE("item " + std::to_string(i));
    EXPECT_EQ(item.id, expected[i].id);
    EXPECT_STREQ(item.className, expected[i].className);
    if (expected[i].text) {
      EXPECT_STREQ(item.text.text, expected[i].text);
    } else {
      // Text and number exclude each other: an ordinal leaves the pointer null, and the number is
      // then the picture to show.
      EXPECT_EQ(item.text.text, nullptr);
      EXPECT_EQ(item.text.id, IDI_TEST);
    }
    EXPECT_EQ(item.style, expected[i].style);
    EXPECT_EQ(item.exStyle, expected[i].exStyle);
  }
  // Spot checks of fields that the table leaves out. Item 0 is the custom control, 16 is control
  // 3018 and 17 is control 3019.
  EXPECT_EQ(dialog->items[0].helpId, 99u);
  EXPECT_EQ(dialog->items[0].x, 1);
  EXPECT_EQ(dialog->items[0].cy, 4);
  EXPECT_EQ(dialog->items[16].cx, 0);  // an ICON without a size
  EXPECT_EQ(dialog->items[17].cx, 20);
}

TEST_F(TestScript, NamesMatchWithoutRegardToCaseAndNumbersAsHashText) {
  EXPECT_NE(FindDialogTemplate(instance_, "named_dialog"), nullptr);
  EXPECT_NE(FindDialogTemplate(instance_, "NAMED_DIALOG"), nullptr);
  const DialogTemplate* unnamed = FindDialogTemplate(instance_, "NAMED_DIALOG");
  EXPECT_FALSE(unnamed->extended);
  // WS_POPUP 0x80000000, WS_BORDER 0x00800000 and WS_SYSMENU 0x00080000. DS_SETFONT is not among
  // them, which agrees with the missing font.
  EXPECT_EQ(unnamed->style, 0x80880000u);
  EXPECT_FALSE(unnamed->hasFont);
  EXPECT_TRUE(unnamed->items.empty());
  // "#203" is the number 203 written as text, so both calls must answer the same template,
  // compared by address.
  EXPECT_EQ(FindDialogTemplate(instance_, "#203"), FindDialogTemplate(instance_, MAKEINTRESOURCEA(203)));
  // One character that is not a digit spoils the number; the text must not be cut short and read
  // as 20.
  EXPECT_EQ(FindDialogTemplate(instance_, "#20x"), nullptr);
  EXPECT_EQ(FindDialogTemplate(instance_, "OTHER"), nullptr);
  EXPECT_EQ(FindDialogTemplate(instance_, nullptr), nullptr);
  EXPECT_NE(FindIconImage(instance_, "TestIcon"), nullptr);
  EXPECT_NE(FindIconImage(instance_, MAKEINTRESOURCEA(IDI_TEST)), nullptr);
  EXPECT_EQ(FindIconImage(instance_, MAKEINTRESOURCEA(101)), nullptr);  // the program's icon is not this module's
}

TEST_F(TestScript, AcceleratorEntries) {
  const AcceleratorResource* table = FindAcceleratorResource(instance_, MAKEINTRESOURCEA(IDR_TEST_KEYS));
  ASSERT_NE(table, nullptr);
  // Each row is flags, key, command. 0x13 is FALT, FNOINVERT and FVIRTKEY. Flags of 0 mean a
  // character code: 3 is what Ctrl+C types, and 'q' keeps its lower case. 0x0D is FCONTROL, FSHIFT
  // and FVIRTKEY with 0x74, the F5 key. In 0x81 the 0x80 marks the end of the table.
  const ACCEL expected[] = {{0x13, 'S', CMD_ALT_S}, {0x00, 3, 50}, {0x00, 'q', 51}, {0x0D, 0x74, 52}, {0x81, 'A', 53}};
  ASSERT_EQ(table->entries.size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(table->entries[i].fVirt, expected[i].fVirt) << i;
    EXPECT_EQ(table->entries[i].key, expected[i].key) << i;
    EXPECT_EQ(table->entries[i].cmd, expected[i].cmd) << i;
  }
}

TEST_F(TestScript, VersionBlock) {
  const VersionBlock* block = FindVersionBlock(instance_);
  ASSERT_NE(block, nullptr);
  // The file and product versions differ, and so do their last parts, so swapped or shifted fields
  // are noticed.
  const WORD file[4] = {2, 1, 0, 0};
  const WORD product[4] = {3, 0, 0, 9};
  EXPECT_EQ(std::memcmp(block->fileVersion, file, sizeof file), 0);
  EXPECT_EQ(std::memcmp(block->productVersion, product, sizeof product), 0);
  // This string has two parts where the binary version has four: it comes from the string table
  // and is not built from the numbers.
  EXPECT_STREQ(QueryVersionString(instance_, "FileVersion"), "2.1");
  EXPECT_STREQ(QueryVersionString(instance_, "Comments"), "Escapes A and \"quotes\"");
}

TEST_F(TestScript, UnregisteredInstanceFallsBackToNothingWithoutAProgram) {
  // This test binary links no program module: another instance finds nothing.
  EXPECT_EQ(FindResourceModule(reinterpret_cast<HINSTANCE>(uintptr_t{0x1000})), nullptr);
  // The fixture's own instance is still found, so the null above is due to the unknown instance
  // and not to an empty registry.
  EXPECT_EQ(FindResourceModule(instance_), &TestResources());
}

}  // namespace
}  // namespace platform
