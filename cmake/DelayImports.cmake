# Delay-loaded system DLLs: the network, crypto, printing, image and dialog libraries the
# desktop needs only after its window shows (or never in a run). Under Wine each DLL loaded
# at start costs its mapping and its DllMain before the program's first line, about 70 ms
# for these; delayed, each loads on its first call.
#
# For each name the import library's functions (symbols with both a thunk and an __imp_
# entry; data exports cannot be delayed) go into a delay-import library made with dlltool,
# linked before the ordinary one, which still provides data and static helpers.

function(corvane_make_delay_import_lib lib out)
    find_library(implib_${lib} NAMES lib${lib}.a PATHS ${CMAKE_FIND_ROOT_PATH}/lib NO_DEFAULT_PATH)
    set(implib ${implib_${lib}})
    if(NOT implib)
        message(FATAL_ERROR "No import library lib${lib}.a")
    endif()
    string(REGEX REPLACE "nm$" "dlltool" dlltool ${CMAKE_NM})
    set(dir ${CMAKE_BINARY_DIR}/delayimp)
    set(result ${dir}/lib${lib}_delay.a)
    if(NOT EXISTS ${result} OR ${implib} IS_NEWER_THAN ${result})
        file(MAKE_DIRECTORY ${dir})
        execute_process(COMMAND ${dlltool} -I ${implib} OUTPUT_VARIABLE dll
                        OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
        execute_process(COMMAND ${CMAKE_NM} ${implib} OUTPUT_VARIABLE symbols
                        ERROR_QUIET COMMAND_ERROR_IS_FATAL ANY)
        string(REGEX MATCHALL "[^\n]+" lines "${symbols}")
        set(thunks "")
        set(imports "")
        foreach(line ${lines})
            if(line MATCHES " T ([A-Za-z0-9_@?$]+)$")
                list(APPEND thunks ${CMAKE_MATCH_1})
            elseif(line MATCHES " I __imp_([A-Za-z0-9_@?$]+)$")
                list(APPEND imports ${CMAKE_MATCH_1})
            endif()
        endforeach()
        set(def "LIBRARY ${dll}\nEXPORTS\n")
        foreach(name ${imports})
            if(name IN_LIST thunks)
                string(APPEND def "${name}\n")
            endif()
        endforeach()
        file(WRITE ${dir}/${lib}.def "${def}")
        execute_process(COMMAND ${dlltool} -d ${dir}/${lib}.def -y ${result}
                        COMMAND_ERROR_IS_FATAL ANY)
    endif()
    set(${out} ${result} PARENT_SCOPE)
endfunction()

# Puts each listed library's delay-import library before it in the list, and the delay-load
# helper at the end.
function(corvane_delay_imports list_var)
    set(libs ${${list_var}})
    foreach(lib ${ARGN})
        list(FIND libs ${lib} index)
        if(index LESS 0)
            message(FATAL_ERROR "${lib} is not a system library of the build")
        endif()
        corvane_make_delay_import_lib(${lib} delay)
        list(INSERT libs ${index} ${delay})
    endforeach()
    list(APPEND libs delayimp)
    set(${list_var} ${libs} PARENT_SCOPE)
endfunction()
