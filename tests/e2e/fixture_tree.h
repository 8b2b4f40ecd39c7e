// Folder trees in a temporary folder, mapped as a drive for the program under test. Files are
// sparse, so even large sizes cost no disk space.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace e2e {

class FixtureTree {
 public:
  // A fresh, empty folder under the temporary folder.
  FixtureTree();
  ~FixtureTree();
  FixtureTree(const FixtureTree&) = delete;
  FixtureTree& operator=(const FixtureTree&) = delete;

  const std::string& root() const { return root_; }
  // Creates a file of `size` bytes at `relativePath`, making its folders.
  void AddFile(const std::string& relativePath, uint64_t size);
  // Creates `count` empty files in each of `folders` folders: a tree that takes a while to walk.
  void AddManyFiles(int folders, int count);

 private:
  std::string root_;
};

}  // namespace e2e
