# The program's debug information goes to <name>.debug beside it, and the executable keeps a
# link to that file (addr2line and gdb follow it). Under Wine the 19 MB of DWARF sections in
# the image were read with it at every start; the program maps in a sixth of the size.
function(corvane_split_debug_info target)
    string(REGEX REPLACE "nm$" "objcopy" objcopy ${CMAKE_NM})
    set(exe $<TARGET_FILE:${target}>)
    set(debug $<TARGET_FILE_DIR:${target}>/$<TARGET_FILE_BASE_NAME:${target}>.debug)
    add_custom_command(TARGET ${target} POST_BUILD
        COMMAND ${objcopy} --only-keep-debug ${exe} ${debug}
        COMMAND ${objcopy} --strip-debug --add-gnu-debuglink=${debug} ${exe}
        COMMENT "Debug information of ${target} into its .debug file"
        VERBATIM)
endfunction()
