#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# zir4tool needs no window system: none of its libraries may be Qt's widgets or GUI, X11 or GL.
found=$(ldd "$1" | grep -E 'libQt6(Widgets|Gui)|libX11|lib(GL|OpenGL|EGL|GLX)\.so') || true
if [ -n "$found" ]; then
  echo "zir4tool links the window system:"
  echo "$found"
  exit 1
fi
ldd "$1" | grep -q libQt6Core || { echo "no Qt Core in ldd's list: not the program expected"; exit 1; }
