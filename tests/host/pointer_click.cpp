/*
 * Moves the pointer and clicks through the XTest extension, using a fresh connection per call.
 */
#include "pointer_click.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

bool clickPointer(const std::string& display, int x, int y) {
  Display* connection = XOpenDisplay(display.c_str());
  if (!connection) return false;
  // Screen -1 means the pointer's current screen.
  XTestFakeMotionEvent(connection, -1, x, y, 0);
  XTestFakeButtonEvent(connection, 1, True, 0);
  XTestFakeButtonEvent(connection, 1, False, 0);
  XCloseDisplay(connection);  // flushes the events
  return true;
}
