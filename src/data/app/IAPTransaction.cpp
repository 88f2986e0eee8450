/*
 * Saves the product, identifier and quantity of a purchase, and leaves its other fields untouched
 * on reading.
 */
#include "data/app/IAPTransaction.h"

#include "data/coding/VTDecoder.h"
#include "data/coding/VTEncoder.h"

namespace lb {

void IAPTransaction::EncodeWithCoder(VTEncoder& aCoder) const {
    aCoder.EncodeStringForKey(TransactionID, CoderKeyTransactionID);
    aCoder.EncodeIntForKey(ProductID, CoderKeyProductID);
    if (Quantity != 1) {
        aCoder.EncodeIntForKey(Quantity, CoderKeyQuantity);
    }
}

void IAPTransaction::InitWithCoder(const VTDecoder& aDecoder) {
    // Each field's current value is the fallback, so a missing quantity reads as 1 only in a fresh
    // object.
    ProductID = aDecoder.DecodeIntForKey(CoderKeyProductID, ProductID);
    TransactionID = aDecoder.DecodeStringForKey(CoderKeyTransactionID, TransactionID);
    Quantity = aDecoder.DecodeIntForKey(CoderKeyQuantity, Quantity);
}

}  // namespace lb
