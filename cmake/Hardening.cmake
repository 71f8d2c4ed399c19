# The distribution's hardening flags, as dpkg-buildflags gives them to every Debian package
# (stack protector, fortified functions, format checks, read-only relocations bound at start),
# for the optimised builds; the sanitizer and fuzzing builds bring their own instrumentation. The
# optimisation and debug levels stay the build type's. Without dpkg-buildflags (a machine that
# only builds the game) the compiler's defaults stand.
option(HIDEAWAY_HARDENING "Build with the hardening flags dpkg-buildflags gives" ON)
find_program(DPKG_BUILDFLAGS dpkg-buildflags)
if(HIDEAWAY_HARDENING AND DPKG_BUILDFLAGS AND NOT CMAKE_BUILD_TYPE STREQUAL "Debug"
   AND NOT (HIDEAWAY_SANITIZE OR HIDEAWAY_TSAN OR HIDEAWAY_FUZZ))
  set(ENV{DEB_BUILD_MAINT_OPTIONS} "hardening=+all")
  foreach(kind IN ITEMS CPPFLAGS CXXFLAGS LDFLAGS)
    execute_process(COMMAND ${DPKG_BUILDFLAGS} --get ${kind} OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE)
    separate_arguments(flags UNIX_COMMAND "${flags}")
    list(FILTER flags EXCLUDE REGEX "^-(g|O[0-9s]?|ffile-prefix-map=.*)$")
    if(kind STREQUAL "LDFLAGS")
      add_link_options(${flags})
    else()
      add_compile_options(${flags})
    endif()
  endforeach()
endif()

# Source file names in messages (__FILE__ in assertions and logs) as the repository names them,
# not by the folder this build happened to run in.
add_compile_options(-fmacro-prefix-map=${CMAKE_SOURCE_DIR}/=)
