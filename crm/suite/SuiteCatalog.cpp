#include "crm/suite/SuiteCatalog.h"

#include "quarn/install/MakerPrograms.h"
#include "quarn/ui/frame/FrameAddresses.h"

#include <wchar.h>

#include <algorithm>

// The rows below are data of this build: the maker's products and what they do.

const SuiteProduct kSuiteProducts[] = {
    {L"Corvane", L"Corvane Customer Database", L"corvanesetup", L"+corvane/index.html", 90,
     L"Keep your customers, contacts, leads and to-dos in one place."},
    {L"Ledgerly", L"Ledgerly Accounting", L"ledgsetup", L"+ledgerly/index.html", 80,
     L"Book-keeping for small businesses: invoices, payments and tax reports."},
    {L"Invoicery", L"Invoicery Invoicing", L"ivysetup", L"invoicery/index.html", 70,
     L"Write quotes and invoices and see who still has to pay."},
    {L"Stockfen", L"Stockfen Inventory", L"skfsetup", L"+stockfen/index.html", 0,
     L"Track stock levels, orders and suppliers."},
    {L"Rotaline", L"Rotaline Staff Rota", L"rtlsetup", L"+rotaline/index.html", 0,
     L"Plan shifts and holidays for your staff."},
    {L"Faxbright", L"Faxbright Fax", L"fxbsetup", L"faxbright/index.html", 0,
     L"Send and receive faxes from your computer."},
    {L"Tallywick", L"Tallywick Time Tracking", L"tlwsetup", L"+tallywick/index.html", 0,
     L"Record the hours spent on each job and bill them."},
    {L"Parcelin", L"Parcelin Shipping Labels", L"pclsetup", L"parcelin/index.html", 0,
     L"Print shipping labels and track parcels."},
    {L"Marrowgate", L"Marrowgate Server Tools", L"mrwgsetup", L"+marrowgate/index.html", 0,
     L"Share files and printers with your office network."},
    {L"Diagrist", L"Diagrist Diagrams", L"dgrsetup", L"diagrist/index.html", 0,
     L"Draw flow charts, org charts and floor plans."},
    {L"Quillmark", L"Quillmark Dictation", L"qmksetup", L"+quillmark/index.html", 0,
     L"Dictate letters and notes and type them out."},
    {L"Ordervale", L"Ordervale Order Desk", L"ordsetup", L"ordervale/index.html", 0,
     L"Take orders by phone, mail or web and follow them up."},
    {L"Sonara", L"Sonara Audio Converter", L"snrsetup", L"+sonara/index.html", 60,
     L"Convert audio files between all common formats."},
    {L"Wavecut", L"Wavecut Audio Editor", L"wvcsetup", L"+wavecut/index.html", 50,
     L"Record, cut and clean up sound recordings."},
    {L"Mixfold", L"Mixfold Multitrack", L"mxfsetup", L"mixfold/index.html", 0,
     L"Mix music and voice on many tracks."},
    {L"Tonehaven", L"Tonehaven Tone Generator", L"tnhsetup", L"tonehaven/index.html", 0,
     L"Make test tones, noise and sweeps."},
    {L"Beatrill", L"Beatrill Beat Maker", L"btrsetup", L"beatrill/index.html", 0,
     L"Build drum loops and beats."},
    {L"Voxcraft", L"Voxcraft Voice Changer", L"vxcsetup", L"voxcraft/index.html", 0,
     L"Change the sound of voices live or in recordings."},
    {L"Ringlet", L"Ringlet Ringtone Maker", L"rngsetup", L"ringlet/index.html", 0,
     L"Turn any song into a ringtone."},
    {L"Echofen", L"Echofen Sound Effects", L"ecfsetup", L"echofen/index.html", 0,
     L"A library of sound effects for your projects."},
    {L"Chordwise", L"Chordwise Music Notation", L"chwsetup", L"chordwise/index.html", 0,
     L"Write and print sheet music."},
    {L"Framewise", L"Framewise Video Converter", L"frwsetup", L"+framewise/index.html", 40,
     L"Convert videos for phones, tablets and the web."},
    {L"Clipmoor", L"Clipmoor Video Editor", L"clmsetup", L"+clipmoor/index.html", 30,
     L"Cut, join and title your videos."},
    {L"Reelwright", L"Reelwright Slideshow", L"rlwsetup", L"reelwright/index.html", 0,
     L"Make slideshows from photos with music."},
    {L"Vidbrook", L"Vidbrook Video Capture", L"vdbsetup", L"vidbrook/index.html", 0,
     L"Record video from cameras and capture cards."},
    {L"Screenwell", L"Screenwell Screen Recorder", L"scwsetup", L"screenwell/index.html", 0,
     L"Record your screen for tutorials and demos."},
    {L"Castlane", L"Castlane Streaming", L"cslsetup", L"castlane/index.html", 0,
     L"Stream video live to your audience."},
    {L"Moviecraft", L"Moviecraft Disc Authoring", L"mvcsetup", L"moviecraft/index.html", 0,
     L"Put your videos on discs with menus."},
    {L"Pixelane", L"Pixelane Photo Editor", L"pxlsetup", L"+pixelane/index.html", 20,
     L"Touch up, crop and resize photos."},
    {L"Photowick", L"Photowick Photo Organizer", L"phwsetup", L"photowick/index.html", 0,
     L"Sort and find your photos by date and place."},
    {L"Sketchmere", L"Sketchmere Paint", L"skmsetup", L"sketchmere/index.html", 0,
     L"Paint and draw with brushes and layers."},
    {L"Iconvale", L"Iconvale Icon Editor", L"icvsetup", L"iconvale/index.html", 0,
     L"Design icons and small pictures."},
    {L"Drawquill", L"Drawquill Vector Drawing", L"drqsetup", L"drawquill/index.html", 0,
     L"Draw logos and illustrations that scale."},
    {L"Slidewell", L"Slidewell Presentations", L"sldsetup", L"slidewell/index.html", 0,
     L"Make presentations with pictures and charts."},
    {L"Prismcut", L"Prismcut Image Converter", L"prcsetup", L"prismcut/index.html", 0,
     L"Convert and resize many pictures at once."},
    {L"Zipmoth", L"Zipmoth File Extractor", L"zpmsetup", L"+zipmoth/index.html", 10,
     L"Open and make zip and other archives."},
    {L"Discwell", L"Discwell Disc Burner", L"dswsetup", L"+discwell/index.html", 0,
     L"Burn files, music and disc images."},
    {L"Pdfwright", L"Pdfwright PDF Editor", L"pdfwsetup", L"+pdfwright/index.html", 15,
     L"Edit, merge and convert PDF files."},
    {L"Filewarden", L"Filewarden File Shredder", L"fwdsetup", L"filewarden/index.html", 0,
     L"Delete files so that nobody can bring them back."},
    {L"Copymere", L"Copymere File Sync", L"cpmsetup", L"copymere/index.html", 0,
     L"Keep folders on two drives the same."},
    {L"Driveholt", L"Driveholt Disk Cleaner", L"drhsetup", L"driveholt/index.html", 0,
     L"Find what fills your disk and clean it up."},
    {L"Backvale", L"Backvale Backup", L"bkvsetup", L"+backvale/index.html", 0,
     L"Back up your files on a schedule."},
    {L"Typewick", L"Typewick Typing Tutor", L"tpwsetup", L"typewick/index.html", 0,
     L"Learn to type fast with lessons and games."},
    {nullptr, nullptr, nullptr, nullptr, 0, nullptr},
};

const SuiteTask kSuiteTasks[] = {
    {L"Business", L"Corvane", L"Keep track of customers", nullptr},
    {L"Business", L"Corvane", L"Follow up leads", nullptr},
    {L"Business", L"Ledgerly", L"Do the books", nullptr},
    {L"Business", L"Ledgerly", L"Prepare tax reports", nullptr},
    {L"Business", L"Invoicery", L"Send invoices", nullptr},
    {L"Business", L"Invoicery", L"Write quotes", nullptr},
    {L"Business", L"Stockfen", L"Track inventory", nullptr},
    {L"Business", L"Rotaline", L"Plan staff shifts", nullptr},
    {L"Business", L"Faxbright", L"Send a fax", nullptr},
    {L"Business", L"Tallywick", L"Track time on jobs", nullptr},
    {L"Business", L"Parcelin", L"Print shipping labels", nullptr},
    {L"Business", L"Marrowgate", L"Share files in the office", nullptr},
    {L"Business", L"Diagrist", L"Draw a flow chart", nullptr},
    {L"Business", L"Diagrist", L"Draw an org chart", nullptr},
    {L"Business", L"Quillmark", L"Dictate letters", L"Typed out for you"},
    {L"Business", L"Ordervale", L"Take orders", nullptr},
    {L"Business", L"Ordervale", L"Follow up orders", nullptr},
    {L"Business", L"Faxbright", L"Receive faxes", nullptr},
    {L"Audio", L"Sonara", L"Convert audio files", nullptr},
    {L"Audio", L"Sonara", L"Rip a CD", nullptr},
    {L"Audio", L"Wavecut", L"Edit a recording", nullptr},
    {L"Audio", L"Wavecut", L"Remove noise", nullptr},
    {L"Audio", L"Mixfold", L"Mix tracks", nullptr},
    {L"Audio", L"Tonehaven", L"Make a test tone", nullptr},
    {L"Audio", L"Beatrill", L"Make a beat", nullptr},
    {L"Audio", L"Voxcraft", L"Change a voice", nullptr},
    {L"Audio", L"Ringlet", L"Make a ringtone", nullptr},
    {L"Audio", L"Echofen", L"Add sound effects", nullptr},
    {L"Audio", L"Chordwise", L"Write sheet music", nullptr},
    {L"Audio", L"Quillmark", L"Transcribe a recording", nullptr},
    {L"Audio", L"Wavecut", L"Record your voice", nullptr},
    {L"Audio", L"Mixfold", L"Record a podcast", nullptr},
    {L"Video", L"Framewise", L"Convert videos", nullptr},
    {L"Video", L"Framewise", L"Shrink a video", nullptr},
    {L"Video", L"Clipmoor", L"Edit a video", nullptr},
    {L"Video", L"Clipmoor", L"Add titles", nullptr},
    {L"Video", L"Reelwright", L"Make a slideshow", nullptr},
    {L"Video", L"Vidbrook", L"Capture video", nullptr},
    {L"Video", L"Screenwell", L"Record your screen", nullptr},
    {L"Video", L"Screenwell", L"Make a tutorial", nullptr},
    {L"Video", L"Castlane", L"Stream live", nullptr},
    {L"Video", L"Moviecraft", L"Make a video disc", nullptr},
    {L"Video", L"Clipmoor", L"Join video clips", nullptr},
    {L"Video", L"Reelwright", L"Add music to photos", nullptr},
    {L"Graphics", L"Pixelane", L"Touch up a photo", nullptr},
    {L"Graphics", L"Pixelane", L"Resize a photo", nullptr},
    {L"Graphics", L"Photowick", L"Organize photos", nullptr},
    {L"Graphics", L"Photowick", L"Find a photo", nullptr},
    {L"Graphics", L"Sketchmere", L"Paint a picture", nullptr},
    {L"Graphics", L"Iconvale", L"Design an icon", nullptr},
    {L"Graphics", L"Drawquill", L"Draw a logo", nullptr},
    {L"Graphics", L"Slidewell", L"Make a presentation", nullptr},
    {L"Graphics", L"Prismcut", L"Convert pictures", nullptr},
    {L"Graphics", L"Prismcut", L"Resize many pictures", nullptr},
    {L"Graphics", L"Diagrist", L"Draw a floor plan", nullptr},
    {L"Graphics", L"Drawquill", L"Draw an illustration", nullptr},
    {L"Utilities", L"Zipmoth", L"Open a zip file", nullptr},
    {L"Utilities", L"Zipmoth", L"Make an archive", nullptr},
    {L"Utilities", L"Discwell", L"Burn a disc", nullptr},
    {L"Utilities", L"Discwell", L"Burn a disc image", nullptr},
    {L"Utilities", L"Pdfwright", L"Edit a PDF", nullptr},
    {L"Utilities", L"Pdfwright", L"Convert to PDF", nullptr},
    {L"Utilities", L"Filewarden", L"Shred files", nullptr},
    {L"Utilities", L"Copymere", L"Sync folders", nullptr},
    {L"Utilities", L"Driveholt", L"Clean up your disk", nullptr},
    {L"Utilities", L"Backvale", L"Back up files", nullptr},
    {L"Utilities", L"Backvale", L"Restore files", nullptr},
    {L"Utilities", L"Typewick", L"Learn to type", nullptr},
    {L"Utilities", L"Pdfwright", L"Merge PDF files", nullptr},
    {nullptr, nullptr, nullptr, nullptr},
};

const SuiteProduct* FindSuiteProduct(const wchar_t* program) {
    for (const SuiteProduct* product = kSuiteProducts; product->program; ++product) {
        if (_wcsicmp(product->program, program) == 0)
            return product;
    }
    return nullptr;
}

std::vector<std::wstring> SuiteCategories() {
    std::vector<std::wstring> categories;
    for (const SuiteTask* task = kSuiteTasks; task->category; ++task) {
        if (std::find(categories.begin(), categories.end(), task->category) == categories.end())
            categories.push_back(task->category);
    }
    return categories;
}

bool IsSuiteProductInstalled(const SuiteProduct& product) {
    return IsRelatedProgramInstalled(product.program, IsPrimarySitePage(product.webPage));
}

std::vector<SuiteListItem> BuildSuiteList(const wchar_t* category,
                                          const SuiteInstalledTest& installed) {
    std::vector<SuiteListItem> items;
    for (const SuiteTask* task = kSuiteTasks; task->category; ++task) {
        if (_wcsicmp(task->category, category) != 0)
            continue;
        const SuiteProduct* product = FindSuiteProduct(task->program);
        if (!product)
            continue;
        auto same = [&](const SuiteListItem& item) { return item.product == product; };
        auto found = std::find_if(items.begin(), items.end(), same);
        if (found == items.end()) {
            items.push_back({product, installed(*product), {}});
            found = items.end() - 1;
        }
        found->tasks.push_back(task);
    }
    std::stable_sort(items.begin(), items.end(), [](const SuiteListItem& a, const SuiteListItem& b) {
        if (a.installed != b.installed)
            return !a.installed;
        bool aRanked = a.product->priority > 0;
        bool bRanked = b.product->priority > 0;
        if (aRanked != bRanked)
            return aRanked;
        if (aRanked && a.product->priority != b.product->priority)
            return a.product->priority > b.product->priority;
        return _wcsicmp(a.product->displayName, b.product->displayName) < 0;
    });
    return items;
}

std::vector<const SuiteTask*> PickFeaturedTasks(const wchar_t* category,
                                                const std::function<int(int)>& random) {
    std::vector<const SuiteTask*> pool;
    for (const SuiteTask* task = kSuiteTasks; task->category; ++task) {
        if (_wcsicmp(task->category, category) == 0)
            pool.push_back(task);
    }
    std::vector<const SuiteTask*> picked;
    while (picked.size() < 3 && !pool.empty()) {
        int index = random(static_cast<int>(pool.size()));
        picked.push_back(pool[index]);
        pool.erase(pool.begin() + index);
    }
    return picked;
}
