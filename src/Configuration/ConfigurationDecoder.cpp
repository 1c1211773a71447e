/*
 * Turns the JSON text of a layout into a Configuration, or into the first error met on the way.
 * The decoder descends from the root through the header, then through items, elements and
 * operations, with one function for each level. The path is passed down and extended at each step,
 * so an error can name a place such as "Daten[2].Elemente[0].Size". Addresses, masks and defaults
 * are kept as text and not checked for being hex; that happens when the layout is used.
 */
#include "Configuration/ConfigurationDecoder.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>
#include <QVariant>
#include <cmath>
#include <limits>

#include "Configuration/JsonDecodingError.h"

namespace palmora {

namespace {

using Kind = JsonDecodingError::Case;

// A member of an object being decoded, with the path used in error texts.
class Member {
public:
    // A key that is not in the object yields an undefined value, not an error, so the checks below
    // can tell missing from null. Members of the root have an empty parent path and appear without
    // a leading dot: "Header", then "Header.StartAdr".
    Member(const QJsonObject& object, const char* key, const std::string& parentPath)
        : _value(object.value(QLatin1String(key))),
          _path(parentPath.empty() ? std::string(key) : parentPath + "." + key) {}

    const std::string& path() const { return _path; }
    // For optional members only; required ones go through require, which reports missing and null
    // as different errors.
    bool absent() const { return _value.isUndefined() || _value.isNull(); }

    // Fails when a required member is missing or null.
    VoidResult require() const {
        if (_value.isUndefined()) return JsonDecodingError::make(Kind::KeyNotFound, _path);
        if (_value.isNull()) return JsonDecodingError::make(Kind::ValueNotFound, _path);
        return {};
    }

    Result<std::string> string() const {
        // Nothing is converted: a number where text is expected is a mismatch, even if it could be
        // printed as text.
        if (!_value.isString()) return JsonDecodingError::make(Kind::TypeMismatch, _path, "string");
        return _value.toString().toStdString();
    }

    Result<int64_t> integer() const {
        if (!_value.isDouble()) return JsonDecodingError::make(Kind::TypeMismatch, _path, "integer");
        // Integers that fit 64 bits are kept exactly by the parser; others arrive as doubles.
        const QVariant variant = _value.toVariant();
        // Going through a double would round large integers: 9007199254740993 would turn into
        // 9007199254740992.
        if (variant.typeId() == QMetaType::LongLong) return variant.toLongLong();
        const double d = _value.toDouble();
        // A whole number in another notation is accepted, so 2.0 gives 2, while 2.5 is a type
        // mismatch. A whole number that is too large, such as 1e19, gets the range error below
        // instead.
        if (!std::isfinite(d) || std::trunc(d) != d)
            return JsonDecodingError::make(Kind::TypeMismatch, _path, "integer");
        // 2^63 itself is out of range; every double below it converts exactly.
        if (d < -9223372036854775808.0 || d >= 9223372036854775808.0)
            return JsonDecodingError::make(Kind::ValueOutOfRange, _path);
        // The range test must come first, because converting a double that does not fit is
        // undefined in C++.
        return static_cast<int64_t>(d);
    }

    Result<QJsonArray> array() const {
        if (!_value.isArray()) return JsonDecodingError::make(Kind::TypeMismatch, _path, "array");
        return _value.toArray();
    }

private:
    QJsonValue _value;
    std::string _path;
};

// Array entries and the header arrive as bare values, so their type is checked here before any
// member is looked up.
Result<QJsonObject> objectAt(const QJsonValue& value, const std::string& path) {
    if (!value.isObject()) return JsonDecodingError::make(Kind::TypeMismatch, path, "object");
    return value.toObject();
}

// The index counts from zero, as in "Daten[0]" for the first item.
std::string indexed(const std::string& path, qsizetype index) { return path + "[" + std::to_string(index) + "]"; }

// Presence is tested before the type, so a missing or null member is not reported as a type
// mismatch.
Result<std::string> requiredString(const QJsonObject& object, const char* key, const std::string& path) {
    const Member member(object, key, path);
    if (auto present = member.require(); !present) return present.error();
    return member.string();
}

Result<int64_t> requiredInteger(const QJsonObject& object, const char* key, const std::string& path) {
    const Member member(object, key, path);
    if (auto present = member.require(); !present) return present.error();
    return member.integer();
}

// Only a missing or null member gives an empty optional. A member that is present with the wrong
// type is still an error and is not treated as absent.
Result<std::optional<std::string>> optionalString(const QJsonObject& object, const char* key, const std::string& path) {
    const Member member(object, key, path);
    if (member.absent()) return std::optional<std::string>();
    auto text = member.string();
    if (!text) return text.error();
    return std::optional<std::string>(std::move(text).value());
}

Result<std::optional<uint16_t>> optionalSize(const QJsonObject& object, const std::string& path) {
    const Member member(object, "Size", path);
    if (member.absent()) return std::optional<uint16_t>();
    auto number = member.integer();
    if (!number) return number.error();
    // Checked before the cast to 16 bits, which would turn 65536 into 0 without notice.
    if (number.value() < 0 || number.value() > std::numeric_limits<uint16_t>::max())
        return JsonDecodingError::make(Kind::ValueOutOfRange, member.path());
    return std::optional<uint16_t>(static_cast<uint16_t>(number.value()));
}

// Decodes every element of an array with `decodeOne(value, path)`, keeping the order.
template <class T, class DecodeOne>
Result<std::vector<T>> decodeArray(const QJsonArray& array, const std::string& path, DecodeOne decodeOne) {
    std::vector<T> decoded;
    decoded.reserve(static_cast<size_t>(array.size()));
    for (qsizetype i = 0; i < array.size(); ++i) {
        Result<T> one = decodeOne(array.at(i), indexed(path, i));
        // One bad entry discards the whole array, so a caller never sees a shortened list.
        if (!one) return one.error();
        decoded.push_back(std::move(one).value());
    }
    return decoded;
}

// The members are checked in the order key, shift, filter, which decides the error reported when
// several are wrong. Any 64-bit shift is accepted here; the element's shift helpers deal with
// those of 64 and beyond.
Result<ConfigDataElementOperation> decodeOperation(const QJsonValue& value, const std::string& path) {
    auto object = objectAt(value, path);
    if (!object) return object.error();
    ConfigDataElementOperation operation;
    auto key = requiredString(object.value(), "Key", path);
    if (!key) return key.error();
    auto shift = requiredInteger(object.value(), "Shift", path);
    if (!shift) return shift.error();
    auto filter = requiredString(object.value(), "Filter", path);
    if (!filter) return filter.error();
    operation.key = std::move(key).value();
    operation.shift = shift.value();
    operation.bitMaskFilter = std::move(filter).value();
    return operation;
}

// "Key", "Anz", "Size" and "Adr", which items and elements share, checked in that order.
template <class ItemOrElement>
VoidResult decodeSharedMembers(const QJsonObject& o, const std::string& path, ItemOrElement& into) {
    // Works for both types because they name these four fields alike. All checks come before the
    // first assignment, so "into" is unchanged on failure.
    auto key = requiredString(o, "Key", path);
    if (!key) return key.error();
    auto count = requiredInteger(o, "Anz", path);
    if (!count) return count.error();
    auto size = optionalSize(o, path);
    if (!size) return size.error();
    auto address = optionalString(o, "Adr", path);
    if (!address) return address.error();
    into.key = std::move(key).value();
    // Zero and negative counts are accepted here; an element with such a count reads and writes
    // nothing.
    into.count = count.value();
    into.size = size.value();
    into.address = std::move(address).value();
    return {};
}

Result<ConfigDataElement> decodeElement(const QJsonValue& value, const std::string& path) {
    auto object = objectAt(value, path);
    if (!object) return object.error();
    const QJsonObject& o = object.value();
    ConfigDataElement element;
    auto shared = decodeSharedMembers(o, path, element);
    if (!shared) return shared.error();
    // Required even when the element has operations, and checked before them, so its error is
    // reported first.
    auto defaultValue = requiredString(o, "Default", path);
    if (!defaultValue) return defaultValue.error();

    const Member operationsMember(o, "Operation", path);
    // Without this member the list stays empty, which makes the element a plain one whose bytes
    // are kept whole.
    if (!operationsMember.absent()) {
        auto array = operationsMember.array();
        if (!array) return array.error();
        auto operations =
            decodeArray<ConfigDataElementOperation>(array.value(), operationsMember.path(), decodeOperation);
        if (!operations) return operations.error();
        element.operations = std::move(operations).value();
    }

    element.defaultValue = std::move(defaultValue).value();
    return element;
}

Result<ConfigData> decodeItem(const QJsonValue& value, const std::string& path) {
    auto object = objectAt(value, path);
    if (!object) return object.error();
    const QJsonObject& o = object.value();
    ConfigData item;
    auto shared = decodeSharedMembers(o, path, item);
    if (!shared) return shared.error();

    const Member elementsMember(o, "Elemente", path);
    // A missing "Elemente" leaves the optional empty, whereas an empty array gives a list that is
    // present but has no entries.
    if (!elementsMember.absent()) {
        auto array = elementsMember.array();
        if (!array) return array.error();
        auto elements = decodeArray<ConfigDataElement>(array.value(), elementsMember.path(), decodeElement);
        if (!elements) return elements.error();
        item.elements = std::move(elements).value();
    }

    return item;
}

Result<Header_V001> decodeHeader(const QJsonValue& value, const std::string& path) {
    auto object = objectAt(value, path);
    if (!object) return object.error();
    const QJsonObject& o = object.value();
    Header_V001 header;

    auto start = requiredString(o, "StartAdr", path);
    if (!start) return start.error();
    auto end = requiredString(o, "EndAdr", path);
    if (!end) return end.error();
    auto version = requiredInteger(o, "Version_Config_File", path);
    if (!version) return version.error();
    auto ucValid = requiredInteger(o, "uC_Valid", path);
    if (!ucValid) return ucValid.error();
    // Kept as text although it stands for a number: ConfigurationLoader parses it as hex when it
    // looks for the layout of a unit.
    auto firmware = requiredString(o, "Firmware_BuildVersion", path);
    if (!firmware) return firmware.error();

    header.startAddress = std::move(start).value();
    header.endAddress = std::move(end).value();
    header.version = version.value();
    header.ucValid = ucValid.value();
    header.firmwareVersion = std::move(firmware).value();
    return header;
}

}  // namespace

Result<Configuration> ConfigurationDecoder::decode(const QByteArray& json) {
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    // Broken JSON has no member to point at, so the path is empty and the parser's message with
    // its offset says where it failed.
    if (parseError.error != QJsonParseError::NoError)
        return JsonDecodingError::make(
            Kind::DataCorrupted, "",
            parseError.errorString().toStdString() + " at offset " + std::to_string(parseError.offset));
    // Well-formed JSON can still have an array at the top, which is refused here.
    if (!document.isObject()) return JsonDecodingError::make(Kind::TypeMismatch, "", "object");
    const QJsonObject root = document.object();

    // Used for the presence check and the path only; decodeHeader takes the value itself and
    // checks that it is an object.
    const Member headerMember(root, "Header", "");
    if (auto present = headerMember.require(); !present) return present.error();
    auto header = decodeHeader(root.value(QLatin1String("Header")), headerMember.path());
    if (!header) return header.error();

    const Member dataMember(root, "Daten", "");
    // Unlike "Elemente" within an item, this list is required, but it may be empty. It is looked
    // at only once the header has been decoded completely.
    if (auto present = dataMember.require(); !present) return present.error();
    auto array = dataMember.array();
    if (!array) return array.error();
    auto items = decodeArray<ConfigData>(array.value(), dataMember.path(), decodeItem);
    if (!items) return items.error();

    Configuration configuration;
    configuration.header = std::move(header).value();
    configuration.data = std::move(items).value();
    return configuration;
}

}  // namespace palmora
