# Debian's hardening build flags for the optimised builds the package is made from:
# checked C library calls, stack protection, stack clash protection, position-independent
# executables, and relocations made read-only and bound at start. A sanitizer build goes
# without them: the checked calls of _FORTIFY_SOURCE hide faults from AddressSanitizer.
# KORVANTE_HARDENED tells the package tests (1 or 0) whether the build has them.
# -fPIE comes before the -fPIC that Qt asks of the targets that use it, so those keep it.
if(CMAKE_CXX_FLAGS MATCHES "-fsanitize=")
  set(KORVANTE_HARDENED 0)
  return()
endif()
set(KORVANTE_HARDENED $<CONFIG:Release,RelWithDebInfo,MinSizeRel>)
add_compile_definitions($<${KORVANTE_HARDENED}:_FORTIFY_SOURCE=2>)
add_compile_options("$<${KORVANTE_HARDENED}:-fstack-protector-strong;-fstack-clash-protection;-fPIE>")
add_link_options("$<${KORVANTE_HARDENED}:-pie;LINKER:-z,relro,-z,now>")
