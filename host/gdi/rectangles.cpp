// The rectangle helpers of USER.
#include "host/base/call_scope.h"

namespace {
// Keeps the low 16 bits, so a coordinate past the range wraps instead of stopping at the limit:
// 40000 becomes -25536.
int16_t to16(int value) {
  return static_cast<int16_t>(value);
}
}  // namespace

void SetRect(RECT* rect, int left, int top, int right, int bottom) {
  HOST_OPERATION("SetRect", rect, left, top, right, bottom);
  if (hostCall.failing() || !rect) return hostCall.done();
  *rect = {to16(left), to16(top), to16(right), to16(bottom)};
  hostCall.done();
}

void CopyRect(RECT* destination, const RECT* source) {
  HOST_OPERATION("CopyRect", destination, source);
  // With either pointer null nothing is copied and the destination keeps its old edges.
  if (hostCall.failing() || !destination || !source) return hostCall.done();
  *destination = *source;
  hostCall.done();
}

// Left and top edges are inside, right and bottom edges outside.
BOOL PtInRect(const RECT* rect, POINT point) {
  HOST_OPERATION("PtInRect", rect, point);
  if (hostCall.failing() || !rect) return hostCall.result(BOOL{FALSE});
  // With left 10 and right 20, x from 10 to 19 is inside; when right is not greater than left, no
  // point is.
  bool inside = point.x >= rect->left && point.x < rect->right && point.y >= rect->top &&
                point.y < rect->bottom;
  return hostCall.result(static_cast<BOOL>(inside ? TRUE : FALSE));
}

void OffsetRect(RECT* rect, int dx, int dy) {
  HOST_OPERATION("OffsetRect", rect, dx, dy);
  // Each edge wraps by itself: left 32000 moved by 1000 becomes -32536.
  if (hostCall.failing() || !rect) return hostCall.done();
  *rect = {to16(rect->left + dx), to16(rect->top + dy), to16(rect->right + dx),
           to16(rect->bottom + dy)};
  hostCall.done();
}
