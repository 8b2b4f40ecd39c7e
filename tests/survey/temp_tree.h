// A file tree made for one test in a fresh temporary folder, removed again at the end. Files get
// their sizes by truncation, so large ones are sparse and cost no disk space.
#pragma once

#include <cstdint>
#include <string>

namespace survey::testing {

class TempTree {
 public:
  TempTree();
  ~TempTree();
  TempTree(const TempTree&) = delete;
  TempTree& operator=(const TempTree&) = delete;

  // The tree's absolute root folder.
  const std::string& Root() const { return root_; }

  // Paths are relative to the root, with '/' between folders; missing folders are made.
  void AddFolder(const std::string& relative);
  void AddFile(const std::string& relative, std::uint64_t size);
  void AddSymlink(const std::string& relative, const std::string& target);
  void Remove(const std::string& relative);  // a file or an empty folder

  // A chain of folders below `relative`, each named `name`, made one level at a time so that it
  // may pass the system's path limit; a file of `fileSize` bytes in each folder of the chain.
  void AddDeepChain(const std::string& relative, const std::string& name, int depth,
                    std::uint64_t fileSize);

 private:
  std::string root_;
};

}  // namespace survey::testing
