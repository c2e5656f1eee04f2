# What the main build and the fuzz build share: the version, the one place it is set, and
# the subsystem folders of the core from the ground up. A folder includes only from itself
# and the folders before it (checked by the IncludeHierarchy test).
set(KORVANTE_VERSION 0.1)
set(LAYERS platform model analysis templates conversion settings window saving template_list app)
