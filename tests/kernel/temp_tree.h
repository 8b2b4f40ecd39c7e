// A fresh folder under the temporary directory for one test, removed with all it holds.
#pragma once

#include <string>

namespace kernel_test {

class TempTree {
 public:
  TempTree();
  ~TempTree();
  TempTree(const TempTree&) = delete;
  TempTree& operator=(const TempTree&) = delete;

  // The folder's absolute path.
  const std::string& Path() const { return root_; }
  // Absolute path of `relative` ('/'-separated) inside the folder.
  std::string PathOf(const std::string& relative) const { return root_ + "/" + relative; }

  void MakeFolder(const std::string& relative) const;
  // A file of `size` bytes (sparse: the size is set, nothing is written).
  void MakeFile(const std::string& relative, long long size = 0) const;
  void MakeSymlink(const std::string& relative, const std::string& target) const;

 private:
  std::string root_;
};

}  // namespace kernel_test
