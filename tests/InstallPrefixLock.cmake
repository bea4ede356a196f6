# Read by ctest after the test lists of the executables (TEST_INCLUDE_FILES): the install tests
# that run the installer or the uninstaller share one Wine prefix of their own (tests/crm/
# install/scripts/install_prefix.sh), which each brings back to a machine without Corvane
# first, so they take turns.
foreach(test IN LISTS test_crm_install_TESTS)
    if(test MATCHES "^crm/install/(FreshInstall|UninstallerProcess)\\.")
        set_tests_properties("${test}" PROPERTIES RESOURCE_LOCK InstallPrefix)
    endif()
endforeach()
