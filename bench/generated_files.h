// Data files the benchmarks generate: a large city of bus routes and a
// loader workload of a given size. Both are seeded, so every run measures
// the same bytes; the files live in the temporary folder while the run lasts.
#pragma once

#include <string>

// A temporary file removed when the object goes.
class CGeneratedFile {
public:
    CGeneratedFile(const std::string& stem, const std::string& bytes);
    ~CGeneratedFile();
    CGeneratedFile(const CGeneratedFile&) = delete;
    CGeneratedFile& operator=(const CGeneratedFile&) = delete;
    const std::string& Path() const { return m_path; }
    std::size_t Size() const { return m_nSize; }

private:
    std::string m_path;
    std::size_t m_nSize;
};

// nRoutes routes that wander over a square grid of stations, turning now and
// then, 12 to 40 stations each, as bus lines cover a city: neighbouring
// routes share stations, distant ones need several changes.
std::string GenerateCity(int nRoutes, unsigned nSeed);

// nRoutes lines of nStopsPerRoute stations drawn from nDistinctStops long
// GBK names, each occurrence nStopBytes bytes long.
std::string GenerateLoaderWorkload(int nRoutes, int nStopsPerRoute, int nDistinctStops, int nStopBytes,
                                   unsigned nSeed);
