# Read by ctest after the test lists of the executables (TEST_INCLUDE_FILES): the survey looks
# for the uninstaller's window on the whole desktop, so the tests that show one (the survey's own
# and the uninstall wizard's) and the tests that answer the survey never run at the same time.
foreach(test IN LISTS test_quarn_feedback_TESTS test_crm_install_TESTS)
    if(test MATCHES "^quarn/feedback/FeedbackTest\\.(DuringAnUninstall|EachAnswer)" OR
       test MATCHES "^crm/install/UninstallWizard")
        set_tests_properties("${test}" PROPERTIES RESOURCE_LOCK "UninstallWindow")
    endif()
endforeach()
