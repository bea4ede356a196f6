# Read by ctest after the test lists of the executables (TEST_INCLUDE_FILES): the field
# matching dialog's tests pick fields in the list's in-place drop-down, which commits or ends
# its edit when it loses the keyboard focus. A window of another test activated on the shared
# display at that moment takes the focus and the pick is lost (seen under a full parallel run),
# so these tests run alone.
foreach(test IN LISTS test_crm_csv_TESTS)
    if(test MATCHES "^crm/csv/CsvMatchDialogTest\\.")
        set_tests_properties("${test}" PROPERTIES RUN_SERIAL TRUE)
    endif()
endforeach()
# The splash window closes when its program is deactivated, which any other test's window
# does on the shared display: the tests that watch it for a while run alone.
foreach(test IN LISTS test_quarn_about_TESTS test_crm_main_TESTS)
    if(test MATCHES "^(quarn/about/(SplashWindow|AboutPanel)|crm/main/StartupSplash)\\.")
        set_tests_properties("${test}" PROPERTIES RUN_SERIAL TRUE)
    endif()
endforeach()
