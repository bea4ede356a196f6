# Helpers shared by the top-level build and the tests.

set(CORVANE_SYSTEM_LIBS
    ws2_32 iphlpapi dnsapi wininet winhttp crypt32 bcrypt secur32 ncrypt
    comctl32 comdlg32 gdi32 gdiplus msimg32 uxtheme dwmapi winspool
    user32 shell32 shlwapi ole32 oleaut32 uuid advapi32 version psapi
    userenv wtsapi32 netapi32 rpcrt4 dbghelp winmm mpr taskschd mstask wbemuuid wintrust)
include(${CMAKE_CURRENT_LIST_DIR}/DelayImports.cmake)
corvane_delay_imports(CORVANE_SYSTEM_LIBS ws2_32 iphlpapi dnsapi wininet crypt32 bcrypt
    netapi32 gdiplus msimg32 winspool comdlg32 oleaut32)

# All C++ sources below a folder, found again when files are added.
function(corvane_glob_sources out dir)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${dir}/*.cpp)
    set(${out} ${found} PARENT_SCOPE)
endfunction()

# The OpenSSL DLLs that scripts/setup builds go beside the programs, the fallback folder the
# TLS binding loads them from.
function(corvane_copy_openssl)
    set(dir "$ENV{HOME}/.cache/corvane/openssl-win64")
    if(DEFINED ENV{CORVANE_CACHE})
        set(dir "$ENV{CORVANE_CACHE}/openssl-win64")
    endif()
    foreach(dll libcrypto-3-x64.dll libssl-3-x64.dll)
        if(EXISTS ${dir}/${dll})
            file(COPY ${dir}/${dll} DESTINATION ${CMAKE_BINARY_DIR}/bin)
        endif()
    endforeach()
endfunction()
