// Makes a file tree for the scan benchmark from a seed: many folders, some nested deep, and file
// sizes from a skewed distribution (most files small, a few very large). Files are sized by
// truncation, so they take no data blocks and the tree is quick to make.
//
//   scan_make_tree FOLDER FILE_COUNT SEED
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kMeanFilesPerFolder = 20;
constexpr int kDeepChains = 12;         // chains of folders far below the root
constexpr int kDeepChainLength = 40;
constexpr double kZeroByteShare = 0.04;
// Log-normal sizes: a median of about 3 KB with a long tail, capped at 64 GiB.
constexpr double kLogSizeMean = 8.0;
constexpr double kLogSizeDeviation = 2.6;
constexpr double kLargestSize = 64.0 * (1ull << 30);


bool MakeFolder(const std::string& path) { return mkdir(path.c_str(), 0755) == 0 || errno == EEXIST; }

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s FOLDER FILE_COUNT SEED\n", argv[0]);
    return 2;
  }
  const std::string root = argv[1];
  const long fileCount = std::atol(argv[2]);
  std::mt19937_64 random(std::strtoull(argv[3], nullptr, 10));
  if (fileCount <= 0 || !MakeFolder(root)) {
    std::fprintf(stderr, "cannot make %s\n", root.c_str());
    return 1;
  }

  // Folders: each new one goes below the one made just before it (going deeper) or below a
  // random earlier one (going wide); then a few long chains.
  std::vector<std::string> folders = {root};
  const long folderCount = std::max(1L, fileCount / kMeanFilesPerFolder);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  for (long i = 1; i < folderCount; ++i) {
    const std::size_t parent = unit(random) < 0.3 ? folders.size() - 1 : random() % folders.size();
    folders.push_back(folders[parent] + "/d" + std::to_string(i));
    if (!MakeFolder(folders.back())) {
      std::perror(folders.back().c_str());
      return 1;
    }
  }
  for (int chain = 0; chain < kDeepChains; ++chain) {
    std::string path = folders[random() % folders.size()];
    for (int level = 0; level < kDeepChainLength; ++level) {
      path += "/deep" + std::to_string(chain);
      if (!MakeFolder(path)) {
        std::perror(path.c_str());
        return 1;
      }
      folders.push_back(path);
    }
  }

  // Files: the folder is drawn with a bias towards the early (upper) folders, so that some
  // folders hold thousands of files and many hold a few.
  std::normal_distribution<double> logSize(kLogSizeMean, kLogSizeDeviation);
  std::vector<std::vector<long>> filesOf(folders.size());
  for (long i = 0; i < fileCount; ++i) {
    const double u = unit(random);
    filesOf[static_cast<std::size_t>(u * u * folders.size()) % folders.size()].push_back(i);
  }
  std::uint64_t totalBytes = 0;
  for (std::size_t f = 0; f < folders.size(); ++f) {
    if (filesOf[f].empty()) continue;
    const int folderFd = open(folders[f].c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd < 0) {
      std::perror(folders[f].c_str());
      return 1;
    }
    for (long i : filesOf[f]) {
      std::uint64_t size = 0;
      if (unit(random) >= kZeroByteShare) {
        size = static_cast<std::uint64_t>(std::min(std::exp(logSize(random)), kLargestSize));
      }
      const std::string name = "f" + std::to_string(i);
      const int fd = openat(folderFd, name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
      if (fd < 0 || ftruncate(fd, static_cast<off_t>(size)) != 0) {
        std::perror(name.c_str());
        return 1;
      }
      close(fd);
      totalBytes += size;
    }
    close(folderFd);
  }
  std::printf("%ld files, %zu folders, %llu bytes\n", fileCount, folders.size(),
              static_cast<unsigned long long>(totalBytes));
  return 0;
}
