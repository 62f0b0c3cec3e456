// SPDX-License-Identifier: GPL-3.0-or-later
// libzip, loaded when a zip feed is first opened rather than when the program starts: Debian's
// libzip brings libcrypto, whose thousands of relocations would otherwise be paid by every start
// of zir4tool and of the program, zip or not. Each function the feed reader calls forwards to
// the library's own; the declarations are zip.h's, so a mismatch does not compile. A function
// of libzip used anywhere in the program needs its line here.
#include <dlfcn.h>
#include <zip.h>

#include <cstring>

namespace {

struct Library {
  void* handle = nullptr;
  const char* failure = nullptr;
  Library() {
    handle = dlopen("libzip.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!handle) failure = dlerror();
  }
};

Library& library() {
  static Library lib;
  return lib;
}

template <typename F>
F* function(const char* name) {
  void* h = library().handle;
  return h ? reinterpret_cast<F*>(dlsym(h, name)) : nullptr;
}

// Calls libzip's function of the same name, or gives fallback when the library is not there.
#define ZIR4_FORWARD(name, fallback, ...)                            \
  static auto* const real = function<decltype(::name)>(#name);       \
  return real ? real(__VA_ARGS__) : fallback

}  // namespace

extern "C" {

zip_t* zip_open(const char* path, int flags, int* error) {
  static auto* const real = function<decltype(::zip_open)>("zip_open");
  if (real) return real(path, flags, error);
  if (error) *error = ZIP_ER_OPEN;
  return nullptr;
}
void zip_discard(zip_t* archive) {
  static auto* const real = function<decltype(::zip_discard)>("zip_discard");
  if (real) real(archive);
}
int zip_close(zip_t* archive) { ZIR4_FORWARD(zip_close, -1, archive); }
void zip_error_init_with_code(zip_error_t* error, int code) {
  static auto* const real = function<decltype(::zip_error_init_with_code)>("zip_error_init_with_code");
  if (real) return real(error, code);
  std::memset(error, 0, sizeof *error);
  error->zip_err = code;
}
void zip_error_fini(zip_error_t* error) {
  static auto* const real = function<decltype(::zip_error_fini)>("zip_error_fini");
  if (real) real(error);
}
const char* zip_error_strerror(zip_error_t* error) {
  ZIR4_FORWARD(zip_error_strerror, library().failure ? library().failure : "libzip is missing", error);
}
zip_int64_t zip_get_num_entries(zip_t* archive, zip_flags_t flags) {
  ZIR4_FORWARD(zip_get_num_entries, -1, archive, flags);
}
const char* zip_get_name(zip_t* archive, zip_uint64_t index, zip_flags_t flags) {
  ZIR4_FORWARD(zip_get_name, nullptr, archive, index, flags);
}
void zip_stat_init(zip_stat_t* stat) {
  static auto* const real = function<decltype(::zip_stat_init)>("zip_stat_init");
  if (real) return real(stat);
  std::memset(stat, 0, sizeof *stat);
}
int zip_stat_index(zip_t* archive, zip_uint64_t index, zip_flags_t flags, zip_stat_t* stat) {
  ZIR4_FORWARD(zip_stat_index, -1, archive, index, flags, stat);
}
zip_file_t* zip_fopen_index(zip_t* archive, zip_uint64_t index, zip_flags_t flags) {
  ZIR4_FORWARD(zip_fopen_index, nullptr, archive, index, flags);
}
zip_int64_t zip_fread(zip_file_t* file, void* buffer, zip_uint64_t size) {
  ZIR4_FORWARD(zip_fread, -1, file, buffer, size);
}
int zip_fclose(zip_file_t* file) { ZIR4_FORWARD(zip_fclose, -1, file); }
const char* zip_strerror(zip_t* archive) { ZIR4_FORWARD(zip_strerror, "libzip is missing", archive); }
const char* zip_file_strerror(zip_file_t* file) { ZIR4_FORWARD(zip_file_strerror, "libzip is missing", file); }

}  // extern "C"
