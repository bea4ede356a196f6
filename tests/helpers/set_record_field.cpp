// The other process of the desktop merge test, as the web service would be: set_record_field
// <folder> <id> <name> <value> opens the record, sets one field and saves it. Exits 0 when
// saved, 1 when the record could not be opened, 2 when the save failed.
#include "quarn/store/LRecord.h"

#include "support/HelperArgs.h"

int main() {
    HelperArgs args;
    if (args.argc < 5)
        return 3;
    LRecord record;
    if (!record.Open(args.argv[2], args.argv[1]))
        return 1;
    record.SetString(args.argv[3], args.argv[4]);
    return record.Flush() ? 0 : 2;
}
