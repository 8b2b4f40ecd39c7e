// sizorama-icons: writes the program's icon for a desktop's icon theme, at build time.
//
//   sizorama-icons ICON.ico OUTDIR SIDE...
//
// writes OUTDIR/sizorama-SIDE.png for each SIDE and OUTDIR/sizorama.svg. Errors go to standard
// error and the exit status is 1.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/display/png_file.h"
#include "tools/icons/icon_scaling.h"
#include "tools/rc/icon_file.h"

namespace {

constexpr int kLargestSide = 1024;

int Fail(const std::string& message) {
  std::fprintf(stderr, "sizorama-icons: %s\n", message.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: sizorama-icons ICON.ico OUTDIR SIDE...\n");
    return 2;
  }
  const std::string iconPath = argv[1];
  const std::string outDir = argv[2];
  std::ifstream in(iconPath, std::ios::binary);
  const std::vector<uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in.good() && !in.eof()) return Fail("cannot read " + iconPath);
  icons::IconImage icon{rc::kIconSide, {}};
  if (std::optional<std::string> problem = rc::DecodeIconFile(data, icon.argb)) {
    return Fail(iconPath + ": " + *problem);
  }
  for (int i = 3; i < argc; ++i) {
    const int side = std::atoi(argv[i]);
    if (side < 1 || side > kLargestSide) return Fail(std::string("bad size '") + argv[i] + "'");
    const icons::IconImage scaled = icons::ScaleIcon(icon, side);
    const std::string path = outDir + "/sizorama-" + std::to_string(side) + ".png";
    if (!platform::display::WriteRgbaPngFile(path, scaled.argb.data(), side, side, side)) {
      return Fail("cannot write " + path);
    }
  }
  const std::string svgPath = outDir + "/sizorama.svg";
  std::ofstream svg(svgPath, std::ios::trunc);
  svg << icons::IconSvg(icon);
  svg.close();
  if (!svg) return Fail("cannot write " + svgPath);
  return 0;
}
