# Read by ctest after the test lists of the executables (TEST_INCLUDE_FILES): the tests that
# print share the CUPS-PDF queue and the spool folder of the one Wine prefix, where Wine names
# a job's spool file after a job number that starts at 1 in every process. Two printing
# processes at once open the same file, and StartDoc fails with a sharing violation; so these
# tests take the lock "CupsPDF" and ctest runs them one at a time.
foreach(test IN LISTS test_crm_reports_TESTS)
    if(test MATCHES "^crm/reports/Printing\\.")
        set_tests_properties("${test}" PROPERTIES RESOURCE_LOCK CupsPDF)
    endif()
endforeach()
