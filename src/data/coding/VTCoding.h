#pragma once
// The interface of every record that is saved between launches: it writes its fields under short keys into an
// encoder and reads them back from a decoder, each with the default it wants for a missing key.

namespace lb {

class VTEncoder;
class VTDecoder;

class IVTCoding {
  public:
    virtual ~IVTCoding() = default;
    virtual void EncodeWithCoder(VTEncoder& aCoder) const = 0;
    virtual void InitWithCoder(const VTDecoder& aDecoder) = 0;
};

// A saved record with a changed flag. The flag is cleared by the owner once the record's file was written, so a
// failed write leaves it set and the next save tries again.
class VTCoding : public IVTCoding {
  public:
    bool IsCoderNeed() const { return _isCoderNeed; }
    void SetIsCoderNeed(bool value) { _isCoderNeed = value; }
    void CoderCompleted() { _isCoderNeed = false; }
    void DataChanged() { _isCoderNeed = true; }

  private:
    bool _isCoderNeed = false;
};

}  // namespace lb
