// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the running program is found on the session bus.
namespace RemoteNames {
inline constexpr const char* kService = "io.github.zir4.metrica";
inline constexpr const char* kPath = "/Board";
inline constexpr const char* kInterface = "io.github.zir4.metrica.Board";
// The error a refused call returns; its message says why.
inline constexpr const char* kRefused = "io.github.zir4.metrica.Error.Refused";
}  // namespace RemoteNames
