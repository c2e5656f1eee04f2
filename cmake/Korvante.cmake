# What the main build and the fuzz build share: the version, the one place it is set, and
# the subsystem folders of the core from the ground up. A folder includes only from itself
# and the folders before it (checked by the IncludeHierarchy test).
set(KORVANTE_VERSION 0.1)
set(LAYERS platform model analysis templates conversion settings window saving template_list app)

# The Qt-free core's sources below root: each layer folder's own .cpp files, and of the
# platform the implementation for the system built for: platform/posix or platform/win32
# holds it, behind platform/'s headers, and no other folder differs between the two.
# Called after project(), which tells the system.
function(korvante_core_sources root out)
  set(sources)
  foreach(dir ${LAYERS})
    file(GLOB here CONFIGURE_DEPENDS ${root}/${dir}/*.cpp)
    list(APPEND sources ${here})
  endforeach()
  if(WIN32)
    set(system win32)
  else()
    set(system posix)
  endif()
  file(GLOB here CONFIGURE_DEPENDS ${root}/platform/${system}/*.cpp)
  list(APPEND sources ${here})
  set(${out} ${sources} PARENT_SCOPE)
endfunction()
