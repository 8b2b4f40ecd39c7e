// Owning handles of the drawing layer: a pen, brush, font or information context that
// its holder made, deleted when the holder lets it go (its scope ends, it is reset or replaced).
#pragma once

#include <utility>

#include "platform/win32.h"

namespace framework {

// How each kind is given back to the layer: DeleteObject, or DeleteDC for a context made with
// CreateICA or CreateCompatibleDC (never one of GetDC or BeginPaint). The layer's answer.
BOOL ReleaseHandle(HPEN pen);
BOOL ReleaseHandle(HBRUSH brush);
BOOL ReleaseHandle(HFONT font);
BOOL ReleaseHandle(HDC context);

// Holds at most one handle. Move-only: the handle has one owner, which releases it once.
template <class Handle>
class OwnedHandle {
 public:
  OwnedHandle() = default;
  explicit OwnedHandle(Handle handle) : handle_(handle) {}
  OwnedHandle(OwnedHandle&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
  OwnedHandle& operator=(OwnedHandle&& other) noexcept {
    if (this != &other) Reset(std::exchange(other.handle_, nullptr));
    return *this;
  }
  OwnedHandle(const OwnedHandle&) = delete;
  OwnedHandle& operator=(const OwnedHandle&) = delete;
  ~OwnedHandle() { Reset(); }

  Handle Get() const { return handle_; }
  explicit operator bool() const { return handle_ != nullptr; }

  // Releases the handle held, if any, and holds `replacement`: the layer's answer to the
  // release, or 0 when nothing was held.
  BOOL Reset(Handle replacement = nullptr) {
    const Handle previous = std::exchange(handle_, replacement);
    return previous != nullptr ? ReleaseHandle(previous) : 0;
  }

 private:
  Handle handle_ = nullptr;
};

using OwnedPen = OwnedHandle<HPEN>;
using OwnedBrush = OwnedHandle<HBRUSH>;
using OwnedFont = OwnedHandle<HFONT>;
using OwnedInfoContext = OwnedHandle<HDC>;

}  // namespace framework
