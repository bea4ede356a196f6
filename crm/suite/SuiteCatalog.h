#pragma once
// The suite launcher's catalogue: the maker's products and the tasks they do, grouped in
// categories (the distinct first columns of the task table, in table order), and the order
// in which a category lists its products.

#include <functional>
#include <string>
#include <vector>

struct SuiteProduct {
    // Its settings key, folder and exe name.
    const wchar_t* program;
    const wchar_t* displayName;
    const wchar_t* setupName;
    // A page of the maker's site; a leading '+' names the primary site and limits the
    // installed test to the maker's present registry key.
    const wchar_t* webPage;
    // 0: none; higher comes first.
    int priority;
    const wchar_t* description;
};

struct SuiteTask {
    const wchar_t* category;
    const wchar_t* program;
    const wchar_t* text;
    const wchar_t* secondText;
};

constexpr int kSuiteProductCount = 43;
constexpr int kSuiteTaskCount = 69;

// Each ends with a row whose first field is null.
extern const SuiteProduct kSuiteProducts[];
extern const SuiteTask kSuiteTasks[];

const SuiteProduct* FindSuiteProduct(const wchar_t* program);
std::vector<std::wstring> SuiteCategories();

// One line of the program list: a product of the category and its tasks there.
struct SuiteListItem {
    const SuiteProduct* product = nullptr;
    bool installed = false;
    std::vector<const SuiteTask*> tasks;
};

using SuiteInstalledTest = std::function<bool(const SuiteProduct&)>;
bool IsSuiteProductInstalled(const SuiteProduct& product);

// The category's products: those not installed first, then the installed ones; within each,
// products with a priority by descending priority, then the rest by display name (in any case).
std::vector<SuiteListItem> BuildSuiteList(const wchar_t* category,
                                          const SuiteInstalledTest& installed);
// Up to 3 of the category's tasks, drawn at random without repeating one; random gives a
// number below its argument.
std::vector<const SuiteTask*> PickFeaturedTasks(const wchar_t* category,
                                                const std::function<int(int)>& random);
