/*
 * Keeps the shop catalogue, connects it to the platform's purchase bridge and tracks granted
 * orders until they are saved. The constructor reads the products from JSON into a map keyed by
 * store identifier and guarded by _productsLock. Init hands this object to the bridge, and
 * Register and Unregister count the users of its single observer. MarkGranting puts an order in
 * _unsavedGrants and SaveGrant removes it after both saves succeed; the transaction queries
 * consult that same record. Without a bridge the catalogue still works, and store calls send
 * nothing.
 */
#include "services/store/IAPManager.h"

#include <nlohmann/json.hpp>

#include "data/DataManager.h"
#include "data/app/AppPurchase.h"
#include "data/user/PayData.h"
#include "data/user/UserData.h"
#include "engine/core/Diagnostics.h"
#include "framework/localization/VTLanguage.h"
#include "services/remote/FirebaseConfig.h"

namespace lb {

namespace {

IAPManager* gInstance = nullptr;  // the application's manager, registered for its lifetime

template <class T>
T Read(const nlohmann::json& row, const char* key, T fallback) {
    auto found = row.find(key);
    if (found == row.end() || !found->is_number()) {
        return fallback;
    }
    return found->get<T>();
}

int32_t ReadInt(const nlohmann::json& row, std::string_view key) {
    auto found = row.find(std::string(key));
    if (found == row.end() || !found->is_number()) {
        return 0;
    }
    // Read as a double so that an out-of-range number is rejected before the cast, which would be
    // undefined for it. Fractions are cut, 4.9 to 4, and the bounds are exclusive, so 2147483647
    // itself reads as 0.
    double value = found->get<double>();
    if (!(value > -2147483648.0 && value < 2147483647.0)) {
        return 0;
    }
    return static_cast<int32_t>(value);
}

std::string ReadText(const nlohmann::json& row, const char* key) {
    auto found = row.find(key);
    return found != row.end() && found->is_string() ? found->get<std::string>() : std::string();
}

}  // namespace

IAPManager::IAPManager(std::optional<std::string> catalogueJson, std::unique_ptr<VTIAPManager> bridge)
    : _bridge(std::move(bridge)), _observer(std::make_unique<IAPObserver>(*this)) {
    LoadAllProducts(catalogueJson);
}

IAPManager::~IAPManager() {
    if (gInstance == this) {
        gInstance = nullptr;
    }
}

IAPManager* IAPManager::Instance() {
    return gInstance;
}
void IAPManager::SetInstance(IAPManager* manager) {
    gInstance = manager;
}

void IAPManager::LoadAllProducts(const std::optional<std::string>& json) {
    std::lock_guard lock(_productsLock);
    // Cleared first, so a missing or unreadable text leaves an empty catalogue, not the previous
    // one.
    _allProducts.clear();
    if (!json) {
        Diagnostics::Log(LogLevel::Warning, "IAP Load All Product Cfg Fail!");
        return;
    }
    // The false argument turns a syntax error into a discarded value instead of an exception; that
    // value is not an array and fails the next test.
    auto rows = nlohmann::json::parse(*json, nullptr, false);
    if (!rows.is_array()) {
        return;
    }
    for (const auto& row : rows) {
        if (!row.is_object()) {
            continue;
        }
        auto product = std::make_shared<IAPProduct>();
        product->SetID(static_cast<IAPProductID>(ReadInt(row, "ID")));
        product->SetProductIdentifier(ReadText(row, "Identifier"));
        product->SetProductName(ReadText(row, "Name"));
        product->SetType(VTIAPProductType::Consumable);
        product->SetPriceInUSD(Read<float>(row, "Price_USD", 0.0f));
        product->SetPriceInRMB(Read<float>(row, "Price_RMB", 0.0f));
        product->SetDiscount(ReadInt(row, "Discount"));
        for (const auto& reward : IAPProduct::kRewardKeys) {
            product->AddReward(reward.type, ReadInt(row, reward.key));
        }
        // A repeated identifier replaces the earlier row. std::move is only a cast; the pointer is
        // emptied by the assignment, after the key has been read from it.
        _allProducts[product->ProductIdentifier()] = std::move(product);
    }
}

void IAPManager::StartUp() {
    // Init takes a registration when there is none and Unregister gives it back, so after a first
    // start the count is 0 and the observer waits for a Register call.
    Init();
    Unregister();
    SetSystemAlert(VTIAPSystemAlert::Failure);
    RequestAllPrices();
}

void IAPManager::Init() {
    if (_isInitialized) {
        return;
    }
    // Set before Register runs: Register calls Init while this is false, and the two would
    // otherwise call each other without end.
    _isInitialized = true;
    if (_bridge) {
        _bridge->Init(this);
    }
    if (_registrations == 0) {
        Register();
    }
}

void IAPManager::Register() {
    // Init does the registering itself here, so returning keeps this call from being counted
    // twice.
    if (!_isInitialized) {
        Init();
        return;
    }
    if (++_registrations == 1 && _bridge) {
        _bridge->RegisterObserver(_observer.get());
    }
}

void IAPManager::Unregister() {
    // Surplus calls are ignored, which keeps the count from going below zero and upsetting the
    // first and last tests.
    if (_registrations == 0) {
        return;
    }
    if (--_registrations == 0 && _bridge) {
        _bridge->UnregisterObserver(_observer.get());
    }
}

void IAPManager::SetSystemAlert(VTIAPSystemAlert alert) {
    if (_bridge) {
        _bridge->SetSystemAlert(alert);
    }
}

void IAPManager::RequestAllPrices() {
    Init();
    if (_isUpdatingPrices) {
        return;
    }
    // Raised before the bridge is called, so a request repeated while it is set returns at once.
    _isUpdatingPrices = true;
    if (_bridge) {
        _bridge->RequestPrices(GetAllProducts());
    }
}

void IAPManager::Purchase(const IAPProductPtr& product, TAEventPayPtr eventPay) {
    // Stored before the bridge is asked, so it is in place if an answer comes within the call.
    _eventPay = std::move(eventPay);
    Init();
    if (_bridge) {
        _bridge->Purchase(product);
    }
}

IAPProductPtr IAPManager::GetProduct(IAPProductID id) {
    std::lock_guard lock(_productsLock);
    for (const auto& [identifier, product] : _allProducts) {
        if (product->ID() == id) {
            return product;
        }
    }
    return nullptr;
}

IAPProductPtr IAPManager::GetProductLocal(const std::string& identifier) {
    std::lock_guard lock(_productsLock);
    auto found = _allProducts.find(identifier);
    return found == _allProducts.end() ? nullptr : found->second;
}

IAPProductID IAPManager::GetProductID(const std::string& identifier) {
    auto product = GetProductLocal(identifier);
    return product ? product->ID() : IAPProductID::None;
}

std::vector<IAPProductPtr> IAPManager::AllProducts() {
    // Copies the pointers under the lock so that the caller can walk the list without it; the
    // products themselves stay shared.
    std::lock_guard lock(_productsLock);
    std::vector<IAPProductPtr> all;
    for (const auto& [identifier, product] : _allProducts) {
        all.push_back(product);
    }
    return all;
}

// Swaps the ranges 1 to 6 and 11 to 16 and leaves other ids alone: 3 gives 13, 13 gives 3, and 8
// stays 8.
IAPProductID IAPManager::GetMatchedProductID(IAPProductID id) {
    auto n = static_cast<int32_t>(id);
    if (n >= 1 && n <= 6) {
        return static_cast<IAPProductID>(n + 10);
    }
    if (n >= 11 && n <= 16) {
        return static_cast<IAPProductID>(n - 10);
    }
    return id;
}

bool IAPManager::IsLimitedPurchase() {
    FirebaseConfig* remote = FirebaseConfig::Instance();
    return VTLanguageManager::CurrentSystemLanguage() == VTLanguageType::Russian && remote &&
           remote->IsLimitedPurchase();
}

std::optional<float> IAPManager::PriceInUSD(int32_t productID) {
    if (!gInstance) {
        return std::nullopt;
    }
    auto product = gInstance->GetProduct(static_cast<IAPProductID>(productID));
    return product ? std::optional<float>(product->PriceInUSD()) : std::nullopt;
}

bool IAPManager::IsTransactionGranted(const VTIAPTransaction& transaction) {
    // Memory comes first, because an order just granted may not have reached the app's purchase
    // record yet.
    if (_unsavedGrants.contains(transaction.TransactionID())) {
        return true;
    }
    if (auto purchases = DataManager::SharedAppPurchase();
        purchases && purchases->IsAlreadyRewarded(transaction.TransactionID())) {
        return true;
    }
    auto user = DataManager::CurrentUser();
    return user && user->PayData() && user->PayData()->HasGrantedOrder(transaction.TransactionID());
}

bool IAPManager::IsTransactionSaved(const VTIAPTransaction& transaction) {
    // True here means nothing is pending, not that the order was granted. A pending order is saved
    // now, which makes each call a retry.
    if (!_unsavedGrants.contains(transaction.TransactionID())) {
        return true;
    }
    return SaveGrant(transaction.TransactionID());
}

std::vector<VTIAPProductPtr> IAPManager::GetAllProducts() {
    auto all = AllProducts();
    return {all.begin(), all.end()};
}

VTIAPProductPtr IAPManager::GetProduct(const std::string& productIdentifier) {
    return GetProductLocal(productIdentifier);
}

void IAPManager::MarkGranting(const IAPTransactionPtr& first) {
    if (!first || first->TransactionID.empty()) {
        return;
    }
    // Held until SaveGrant completes. The note in the pay data below lets IsTransactionGranted
    // recognise the order without the app's purchase record.
    _unsavedGrants[first->TransactionID] = first;
    if (auto user = DataManager::CurrentUser(); user && user->PayData()) {
        user->PayData()->AddGrantedOrder(first->TransactionID);
    }
}

bool IAPManager::SaveGrant(const std::string& transactionID) {
    auto found = _unsavedGrants.find(transactionID);
    if (found == _unsavedGrants.end()) {
        return true;
    }
    auto* data = DataManager::Instance();
    auto purchases = DataManager::SharedAppPurchase();
    if (!data || !purchases) {
        return false;
    }
    // The rewards reach the disk before the mark: a mark without its rewards would lose a paid order.
    if (!data->UserDataSave()) {
        return false;
    }
    purchases->AddPurchased(found->second);
    // When only this save fails the entry stays pending, and the next SaveGrant repeats both saves
    // and the AddPurchased call.
    if (!data->AppDataSave()) {
        return false;
    }
    _unsavedGrants.erase(found);
    return true;
}

}  // namespace lb
