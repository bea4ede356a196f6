# The icons converted from the Tango icon theme at build time (tools/make-icons.py) land in
# build/icons; the resource scripts name them by file name and find them through the RC
# include path that the quarn target passes on.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(CORVANE_ICON_DIR ${CMAKE_BINARY_DIR}/icons)
execute_process(COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/make-icons.py --list
    OUTPUT_VARIABLE icon_names OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
list(TRANSFORM icon_names PREPEND ${CORVANE_ICON_DIR}/ OUTPUT_VARIABLE CORVANE_ICON_FILES)
add_custom_command(OUTPUT ${CORVANE_ICON_FILES}
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/make-icons.py ${CORVANE_ICON_DIR}
    DEPENDS ${CMAKE_SOURCE_DIR}/tools/make-icons.py ${CMAKE_SOURCE_DIR}/tools/image_files.py
    COMMENT "Converting the icons from the Tango icon theme" VERBATIM)
add_custom_target(corvane_icons DEPENDS ${CORVANE_ICON_FILES})

# A resource script that embeds the icons: built after them and again when they change.
function(corvane_resource_uses_icons rc directory)
    set_source_files_properties(${rc} DIRECTORY ${directory}
        PROPERTIES OBJECT_DEPENDS "${CORVANE_ICON_FILES}")
endfunction()
