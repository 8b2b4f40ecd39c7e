// Operations on the window tree shared by the calls of the layer: placing, showing and
// invalidating windows, keeping the native top-level windows in step.
#pragma once

#include "platform/user/window_tree.h"

namespace platform::user {

// Calls the window's procedure (a sent message); 0 when the handle is not a window.
LRESULT Send(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// SetWindowPos after its arguments have been checked.
bool PlaceWindow(HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags);
// Recomputes the client rectangle through WM_NCCALCSIZE for the window rectangle `rect`
// (parent coordinates); answers the new client rectangle in window coordinates.
RECT CalculateClient(HWND window, const RECT& rect);

// Adds `area` (client coordinates; null: the whole client area) to the update region; the frame
// too when `frame`. Children under the area follow unless `noChildren`, and always with
// `allChildren`; a window with WS_CLIPCHILDREN passes nothing on by itself.
void Invalidate(WindowRecord& window, const Region* area, bool erase, bool frame,
                bool allChildren, bool noChildren);
void InvalidateWhole(WindowRecord& window);  // client, frame and every child, erased
// Removes `area` (client coordinates; null: everything) from the update region.
void Validate(WindowRecord& window, const Region* area);
// Sends WM_NCPAINT, WM_ERASEBKGND and WM_PAINT now where they are due; children too when asked.
void UpdateNow(HWND window, bool children);
// True when some window may have a paint due; false means none has.
bool PaintMaybePending();
void NotePaintPending();
// The first visible window (parents before children, topmost first) with a paint due;
// windows whose frame alone is due get their WM_NCPAINT on the way. Clears the hint when none.
HWND NextWindowToPaint(HWND filter);

// The window under a screen point: the topmost visible top-level window holding it (within its
// window region), then the deepest visible child. Disabled children are passed over when
// `skipDisabled` (their parent takes the point); a disabled top-level window is answered as it is.
// Windows in `passedOver` (and their children) are looked through, as if they were not there.
HWND WindowAtScreenPoint(POINT point, bool skipDisabled, const std::vector<HWND>& passedOver = {});
// Internal SetWindowPos flag: the native window already has the new place (the window manager
// moved it), so it is not told again.
constexpr UINT kFromNativeWindow = 0x80000000;

// Native top-level windows: create, follow geometry and visibility, show pixels.
void CreateNativeWindow(WindowRecord& window);
void DestroyNativeWindow(WindowRecord& window);
void SyncNativeGeometry(WindowRecord& window, bool resized);
void SyncNativeVisibility(WindowRecord& window, bool activate);
void SyncNativeShape(WindowRecord& window);
void SyncNativeTitle(WindowRecord& window);
// Gives the native window the picture of its class's icon.
void SyncNativeIcon(WindowRecord& window);
// Notes pixels changed in `window` (surface coordinates of its top-level) for the next present.
void NoteDrawn(WindowRecord& topLevel, const RECT& rect);
void PresentAll();  // shows every pending change on the display
// Contexts handed out for a window follow it when its surface or place changes.
void RetargetContexts(WindowRecord& topLevel);
void ForgetContexts(HWND window);

}  // namespace platform::user
