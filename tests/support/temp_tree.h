// A file tree made for one test in a fresh temporary folder, removed again with all it holds.
// Files get their sizes by truncation, so large ones are sparse and cost no disk space.
#pragma once

#include <cstdint>
#include <string>

namespace test_support {

class TempTree {
 public:
  TempTree();
  ~TempTree();
  TempTree(const TempTree&) = delete;
  TempTree& operator=(const TempTree&) = delete;

  // The tree's absolute root folder, with no symbolic link on the way.
  const std::string& Root() const { return root_; }
  // Absolute path of `relative` inside the tree.
  std::string PathOf(const std::string& relative) const { return root_ + "/" + relative; }

  // Paths are relative to the root, with '/' between folders; missing folders on the way are made.
  // A failure throws std::runtime_error (or std::filesystem::filesystem_error).
  void AddFolder(const std::string& relative) const;
  void AddFile(const std::string& relative, std::uint64_t size = 0) const;
  // Writes `text` to a file and answers the file's absolute path.
  std::string AddTextFile(const std::string& relative, const std::string& text) const;
  void AddSymlink(const std::string& relative, const std::string& target) const;
  void Remove(const std::string& relative) const;  // a file, a link or an empty folder

  // A chain of `depth` folders below `relative`, each named `name`, made one level at a time so
  // that it may pass the system's path limit; a file of `fileSize` bytes in each folder of it.
  void AddDeepChain(const std::string& relative, const std::string& name, int depth,
                    std::uint64_t fileSize) const;
  // `folders` folders "0", "1", ... below `relative`, each holding `files` empty files: a tree
  // large enough to take a while to walk, made quickly.
  void AddManyFiles(const std::string& relative, int folders, int files) const;

 private:
  std::string root_;
};

}  // namespace test_support
