# Debian's hardening build flags for the optimised builds the package is made from:
# checked C library calls, stack protection, stack clash protection, position-independent
# executables, and relocations made read-only and bound at start. A sanitizer build goes
# without them: the checked calls of _FORTIFY_SOURCE hide faults from AddressSanitizer.
# -fPIE comes before the -fPIC that Qt asks of the targets that use it, so those keep it.
if(CMAKE_CXX_FLAGS MATCHES "-fsanitize=")
  return()
endif()
set(optimised $<CONFIG:Release,RelWithDebInfo,MinSizeRel>)
add_compile_definitions($<${optimised}:_FORTIFY_SOURCE=2>)
add_compile_options("$<${optimised}:-fstack-protector-strong;-fstack-clash-protection;-fPIE>")
add_link_options("$<${optimised}:-pie;LINKER:-z,relro,-z,now>")
