"""Reads a Windows executable (PE, 32- or 64-bit) as its loader does: the tables that its
optional header points at, here its resources and the libraries it imports."""

import struct

IMPORT_DIRECTORY, RESOURCE_DIRECTORY = 1, 2


class PeImage:
    def __init__(self, data):
        if data[:2] != b"MZ":
            raise ValueError("not an executable")
        pe = struct.unpack_from("<I", data, 0x3C)[0]
        if data[pe:pe + 4] != b"PE\0\0":
            raise ValueError("no PE signature")
        self.data = data
        section_count, optional_size = struct.unpack_from("<H12xH", data, pe + 6)
        optional = pe + 24
        magic = struct.unpack_from("<H", data, optional)[0]
        self.directories = optional + {0x10B: 96, 0x20B: 112}[magic]
        self.directory_count = struct.unpack_from("<I", data, self.directories - 4)[0]
        self.sections = [struct.unpack_from("<8xIIII", data, optional + optional_size + 40 * i)
                         for i in range(section_count)]

    def directory(self, index):
        """(address, size) of a data directory; size 0 when the executable has none."""
        if index >= self.directory_count:
            return 0, 0
        return struct.unpack_from("<II", self.data, self.directories + index * 8)

    def offset(self, rva):
        """Where an address of the loaded image lies in the file."""
        for virtual_size, virtual_address, raw_size, raw_pointer in self.sections:
            if virtual_address <= rva < virtual_address + max(virtual_size, raw_size):
                return raw_pointer + rva - virtual_address
        raise ValueError("address %#x lies in no section" % rva)

    def text_at(self, rva):
        start = self.offset(rva)
        return self.data[start:self.data.index(b"\0", start)].decode("ascii")


def read_pe_imports(data):
    """The names of the libraries a PE executable imports, as its import table spells them."""
    image = PeImage(data)
    table_rva, size = image.directory(IMPORT_DIRECTORY)
    if not size:
        return []
    names, at = [], image.offset(table_rva)
    while True:
        # One descriptor per library, 20 bytes, the name's address fourth; a zero one ends.
        descriptor = struct.unpack_from("<IIIII", data, at)
        if not any(descriptor):
            return names
        names.append(image.text_at(descriptor[3]))
        at += 20


def read_pe_resources(data):
    """{(type, name): (language, data)} of a PE executable, from its resource directory."""
    image = PeImage(data)
    root_rva, root_size = image.directory(RESOURCE_DIRECTORY)
    if not root_size:
        return {}
    offset = image.offset
    root = offset(root_rva)

    def entries(directory):
        named, numbered = struct.unpack_from("<HH", data, root + directory + 12)
        for i in range(named + numbered):
            name, target = struct.unpack_from("<II", data, root + directory + 16 + 8 * i)
            if name & 0x80000000:
                at = root + (name & 0x7FFFFFFF)
                length = struct.unpack_from("<H", data, at)[0]
                name = data[at + 2:at + 2 + 2 * length].decode("utf-16-le")
            yield name, target

    resources = {}
    for kind, names in entries(0):
        for name, languages in entries(names & 0x7FFFFFFF):
            found = list(entries(languages & 0x7FFFFFFF))
            if len(found) != 1:
                raise ValueError("resource %r %r has %d languages" % (kind, name, len(found)))
            language, leaf = found[0]
            if leaf & 0x80000000:
                raise ValueError("resource %r %r nests too deep" % (kind, name))
            data_rva, size = struct.unpack_from("<II", data, root + leaf)
            start = offset(data_rva)
            resources[(kind, name)] = (language, data[start:start + size])
    return resources
