# Read by ctest after the test lists of the executables (TEST_INCLUDE_FILES): the tests that
# use the mail client's stand-in register it in the machine classes of the one Wine prefix and
# remove it again at their end, so they take the lock "MailClient" and run one at a time.
foreach(test IN LISTS test_farlink_TESTS test_crm_contacts_TESTS)
    set_tests_properties("${test}" PROPERTIES RESOURCE_LOCK MailClient)
endforeach()
