// LoadIconA: the five system icons with a null instance, the program's icon by id and name,
// and shared handles.
#include <gtest/gtest.h>

#include "platform/gdi/icon_store.h"
#include "platform/resources/resource_registry.h"
#include "platform/win32.h"

namespace {

HINSTANCE Program() { return reinterpret_cast<HINSTANCE>(uintptr_t{0x400000}); }

uint32_t PixelOf(HICON icon, int x, int y) {
  int width = 0, height = 0;
  const uint32_t* argb = nullptr;
  if (!platform::GetIconPixels(icon, &width, &height, &argb) || width != 32 || height != 32) return 0xDEADBEEF;
  return argb[y * 32 + x];
}

TEST(LoadIcon, SystemIconsAreTheLayersOwnPictures) {
  struct Case {
    LPCSTR name;
    int x, y;
    uint32_t colour;  // a pixel that says which picture it is
  };
  const Case cases[] = {
      {IDI_APPLICATION, 10, 6, 0xFF000080},  // navy caption bar
      {IDI_HAND, 6, 16, 0xFFFF0000},         // red disc ...
      {IDI_HAND, 15, 15, 0xFFFFFFFF},        // ... with a white cross
      {IDI_QUESTION, 14, 8, 0xFF0000FF},     // blue question mark
      {IDI_EXCLAMATION, 15, 26, 0xFFFFFF00}, // yellow triangle ...
      {IDI_EXCLAMATION, 15, 15, 0xFF000000}, // ... with a black mark
      {IDI_ASTERISK, 15, 12, 0xFF0000FF},    // blue "i"
  };
  for (const Case& test : cases) {
    HICON icon = LoadIconA(nullptr, test.name);
    ASSERT_NE(icon, nullptr) << reinterpret_cast<uintptr_t>(test.name);
    EXPECT_EQ(PixelOf(icon, test.x, test.y), test.colour) << reinterpret_cast<uintptr_t>(test.name);
    EXPECT_EQ(PixelOf(icon, 0, 0) >> 24, 0u) << "corners are transparent";
  }
  EXPECT_EQ(LoadIconA(nullptr, IDI_ERROR), LoadIconA(nullptr, IDI_HAND));
  EXPECT_EQ(LoadIconA(nullptr, IDI_WARNING), LoadIconA(nullptr, IDI_EXCLAMATION));
  EXPECT_EQ(LoadIconA(nullptr, IDI_INFORMATION), LoadIconA(nullptr, IDI_ASTERISK));
  EXPECT_NE(LoadIconA(nullptr, IDI_HAND), LoadIconA(nullptr, IDI_QUESTION));
}

TEST(LoadIcon, UnknownIconsAnswerNull) {
  SetLastError(0);
  EXPECT_EQ(LoadIconA(nullptr, MAKEINTRESOURCEA(32517)), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_RESOURCE_NAME_NOT_FOUND);
  EXPECT_EQ(LoadIconA(nullptr, "IDI_HAND"), nullptr);          // system icons have no string names
  EXPECT_EQ(LoadIconA(nullptr, MAKEINTRESOURCEA(101)), nullptr);  // the program's icon is not the system's
  EXPECT_EQ(LoadIconA(Program(), IDI_APPLICATION), nullptr);    // nor is a system icon the program's
  EXPECT_EQ(LoadIconA(Program(), nullptr), nullptr);
}

TEST(LoadIcon, ProgramIconByIdAndHashNameIsTheCompiledPicture) {
  HICON icon = LoadIconA(Program(), MAKEINTRESOURCEA(101));
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(LoadIconA(Program(), "#101"), icon);
  const platform::IconImage* image = platform::FindIconImage(Program(), MAKEINTRESOURCEA(101));
  ASSERT_NE(image, nullptr);
  int width = 0, height = 0;
  const uint32_t* argb = nullptr;
  ASSERT_TRUE(platform::GetIconPixels(icon, &width, &height, &argb));
  ASSERT_EQ(width, 32);
  ASSERT_EQ(height, 32);
  for (int i = 0; i < 32 * 32; ++i) {
    // The store keeps colour where the icon is opaque; transparent pixels only need alpha 0.
    if ((image->argb[i] >> 24) == 0) {
      EXPECT_EQ(argb[i] >> 24, 0u) << i;
    } else {
      EXPECT_EQ(argb[i], image->argb[i]) << i;
    }
  }
}

TEST(LoadIcon, SharedHandleIsMadeAgainAfterItWasDestroyed) {
  HICON first = LoadIconA(nullptr, IDI_QUESTION);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(LoadIconA(nullptr, IDI_QUESTION), first);
  ASSERT_TRUE(DestroyIcon(first));
  HICON again = LoadIconA(nullptr, IDI_QUESTION);
  ASSERT_NE(again, nullptr);
  EXPECT_NE(again, first);
  EXPECT_EQ(PixelOf(again, 14, 8), 0xFF0000FFu);
}

}  // namespace
