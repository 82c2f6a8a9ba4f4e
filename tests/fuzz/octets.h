#pragma once

// Reads a fuzzer's input from the front, as the targets need it: bytes,
// small numbers, pieces. Past the end everything reads as zero or empty, so a
// short input is still a whole (small) case.

#include <QByteArray>

#include <cstddef>
#include <cstdint>

class Octets
{
public:
    Octets(const uint8_t *donnees, size_t taille)
        : m_donnees(donnees), m_taille(taille)
    {
    }

    bool fini() const { return m_pos >= m_taille; }
    size_t restant() const { return m_taille - m_pos; }

    uint8_t octet() { return fini() ? 0 : m_donnees[m_pos++]; }

    uint16_t mot()
    {
        const uint16_t bas = octet();
        return uint16_t(bas | (uint16_t(octet()) << 8));
    }

    // Up to n bytes.
    QByteArray prendre(size_t n)
    {
        if (n > restant())
            n = restant();
        QByteArray morceau(reinterpret_cast<const char *>(m_donnees + m_pos), qsizetype(n));
        m_pos += n;
        return morceau;
    }

    QByteArray reste() { return prendre(restant()); }

private:
    const uint8_t *m_donnees;
    size_t m_taille;
    size_t m_pos = 0;
};
