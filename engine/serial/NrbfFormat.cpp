/*
 * Maps the type codes of the format to byte sizes and to names for messages. The functions are
 * plain switches without shared state, and they also accept values cast from a byte that matches
 * no enumerator, for which they return 0 or a fallback text.
 */
#include "engine/serial/NrbfFormat.h"

namespace ho {

// The reader takes 0 to mean that a value cannot be copied as a fixed block: it refuses arrays of
// such items and handles single ones case by case.
int PrimitiveSize(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::BOOLEAN:
        case PrimitiveType::BYTE:
        case PrimitiveType::SBYTE:
            return 1;
        case PrimitiveType::INT16:
        case PrimitiveType::UINT16:
            return 2;
        case PrimitiveType::INT32:
        case PrimitiveType::UINT32:
        case PrimitiveType::SINGLE:
            return 4;
        case PrimitiveType::INT64:
        case PrimitiveType::UINT64:
        case PrimitiveType::DOUBLE:
        case PrimitiveType::TIME_SPAN:
        case PrimitiveType::DATE_TIME:
            return 8;
        // CHAR, DECIMAL, STRING, NULL_TYPE and NONE end here, as does a code the enum lacks.
        default:
            return 0;
    }
}

std::string_view PrimitiveTypeName(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::BOOLEAN:
            return "Boolean";
        case PrimitiveType::BYTE:
            return "Byte";
        case PrimitiveType::CHAR:
            return "Char";
        case PrimitiveType::DECIMAL:
            return "Decimal";
        case PrimitiveType::DOUBLE:
            return "Double";
        case PrimitiveType::INT16:
            return "Int16";
        case PrimitiveType::INT32:
            return "Int32";
        case PrimitiveType::INT64:
            return "Int64";
        case PrimitiveType::SBYTE:
            return "SByte";
        case PrimitiveType::SINGLE:
            return "Single";
        case PrimitiveType::TIME_SPAN:
            return "TimeSpan";
        case PrimitiveType::DATE_TIME:
            return "DateTime";
        case PrimitiveType::UINT16:
            return "UInt16";
        case PrimitiveType::UINT32:
            return "UInt32";
        case PrimitiveType::UINT64:
            return "UInt64";
        case PrimitiveType::NULL_TYPE:
            return "Null";
        case PrimitiveType::STRING:
            return "String";
        // With no default label, a compiler that checks enum switches can point out a new
        // enumerator that has no name here.
        case PrimitiveType::NONE:
            break;
    }
    return "none";
}

std::string_view BinaryTypeName(BinaryType type) {
    switch (type) {
        case BinaryType::PRIMITIVE:
            return "Primitive";
        case BinaryType::STRING:
            return "String";
        case BinaryType::OBJECT:
            return "Object";
        case BinaryType::SYSTEM_CLASS:
            return "SystemClass";
        case BinaryType::CLASS:
            return "Class";
        case BinaryType::OBJECT_ARRAY:
            return "ObjectArray";
        case BinaryType::STRING_ARRAY:
            return "StringArray";
        case BinaryType::PRIMITIVE_ARRAY:
            return "PrimitiveArray";
    }
    // Reached only by a value that is no enumerator, since each of them returns above.
    return "unknown";
}

}  // namespace ho
