#pragma once
// What the per-format readers share. Each reader fills Values and the result's header fields or
// throws EDiffractogramFormat (or EDiffractogramRefusal for a message of its own).

#include "core/DiffractogramReaders.h"
#include "core/DiffractogramText.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace dorvane::readers {

// A refusal with a message other than "Wrong file format".
struct EDiffractogramRefusal {
    const char* Message;
    const char* Title;
};

// The caller's array: Limit + 1 slots, filled from index 0. Writes past the end are dropped, so
// a reader whose own stop rule is wrong still cannot leave the array.
class TPointStore {
  public:
    TPointStore(int32_t* values, int limit) : values_(values), capacity_(std::max(limit + 1, 0)) {}
    int Count() const { return count_; }
    int Capacity() const { return capacity_; }
    void Push(int32_t v) {
        if (count_ < capacity_) values_[count_++] = v;
    }
    int32_t* Values() const { return values_; }

  private:
    int32_t* values_;
    int capacity_;
    int count_ = 0;
};

// How the older formats name a lamp of the table: by its anode's symbol ("Cu"), or by its
// wavelength written with four decimals ("1.5418", "1.7902"), as text and as that number.
std::string_view AnodeSymbolOf(int lamp);
std::string FourDecimalWavelengthTextOf(int lamp);
double FourDecimalWavelengthOf(int lamp);

// The greatest of Values[0..count), at least 0.
int32_t GreatestCount(const int32_t* values, int count);

// Numbers one after the other, rounded, while the file has not ended and fewer than Limit + 1
// points are filled; sets LastIndex, ReadMaxCount and applies the trailing-zero rule.
void ReadIntensityList(TTextCursor& text, TPointStore& store, TReadResult& r);

// If the last value is 0 it is not part of the pattern: the 0 read when a file ends in a line end.
void DropTrailingZero(const int32_t* values, TReadResult& r);

void ReadEx(TTextCursor& text, TPointStore& store, TReadResult& r);
void ReadExDollar(TTextCursor& text, TPointStore& store, TReadResult& r);
void ReadExAmp(TTextCursor& text, TPointStore& store, TReadResult& r);
void ReadInt(TTextCursor& text, TPointStore& store, TReadResult& r);
void ReadMac(TTextCursor& text, TPointStore& store, TReadResult& r);
void ReadVal(TTextCursor& text, TPointStore& store, TReadResult& r);
void ReadDat(std::string_view bytes, TPointStore& store, TReadResult& r);
void ReadUdf(TTextCursor& text, TPointStore& store, TReadResult& r);
void ReadUxd(TTextCursor& text, TPointStore& store, TReadResult& r);

// The name on line 1 of an ".ex" file.
std::string_view ExNameFromLine(std::string_view line);
// The name on line 9 of a plain ".dat" file.
std::string_view DatNameFromLine(std::string_view line);

} // namespace dorvane::readers
